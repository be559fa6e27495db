#pragma once

#include "Image.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// A picture file read and decoded: the pixels, or why not.
struct DecodedPicture {
    bool decoded = false;
    Image image;
    std::string problem;
};

// Reads and decodes a picture file (a path already found on disk).
DecodedPicture decodePictureFile(const std::string& file);

// Decodes picture files on a few threads of its own, ahead of the moment
// they are asked for. Every result is exactly what decoding the file then
// would have given; only when it is made differs. Nothing here reports or
// logs: whoever takes a result does, as if it had decoded it itself.
class PictureDecoder {
public:
    PictureDecoder();
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Starts decoding `file` under the name `path`, unless it is under way.
    void start(const std::string& path, const std::string& file);
    bool started(const std::string& path) const;
    // The result for `path`, once done (decoded here and now if no thread
    // has come to it yet); nothing when it was never started.
    std::optional<DecodedPicture> take(const std::string& path);
    // Forgets whatever was started and not taken.
    void dropAll();

private:
    struct Job {
        std::string file;
        bool running = false;
        bool done = false;
        DecodedPicture result;
    };
    void work();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::map<std::string, std::shared_ptr<Job>> jobs_;
    std::deque<std::shared_ptr<Job>> queue_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

} // namespace engine
