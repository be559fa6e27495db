#pragma once

#include "DecodingQueue.h"
#include "Image.h"
#include "PictureFile.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// A picture file read and decoded: the pixels, or why not.
struct DecodedPicture {
    bool decoded = false;
    Image image;
    bool opaque = false;
    // The file the picture was read from, which a problem names.
    std::string file;
    std::string problem;
};

// Reads a picture through the asset reader (see readPictureFile) and
// decodes it.
DecodedPicture decodePictureFile(const std::string& assetPath);

// A picture's data that its format's checks have accepted, on its way to
// pixels (it is not checked again). Whichever thread comes to it first decodes
// it: one of the decoder's, or the one that needs the pixels (which waits
// when a decoder's thread has begun). The result is the same either way.
class PendingPicture {
public:
    explicit PendingPicture(CheckedPicture picture)
        : data_(std::move(picture.data)), decode_(picture.decode), file_(std::move(picture.file))
    {
    }

    // The result, decoded here and now if no thread has begun it.
    DecodedPicture take();
    // Whether the pixels are ready to take without waiting.
    bool done() const;
    // Decodes, unless another thread has begun.
    void decodeUnlessBegun();

private:
    bool claim();
    void decode();

    mutable std::mutex mutex_;
    std::condition_variable finished_;
    std::vector<unsigned char> data_;
    const DecodeAccepted decode_;
    const std::string file_;
    bool begun_ = false;
    bool done_ = false;
    DecodedPicture result_;
};

// Decodes pictures on a few threads of its own, in the order of its
// DecodingQueue: the largest first. A picture waits until the threads are
// allowed to begin it (whoever needs its pixels before then decodes it). A picture that
// nobody holds any more by the time a thread comes to it is skipped.
// Nothing here reports or logs: whoever takes a result does.
class PictureDecoder {
public:
    PictureDecoder() = default;
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // `picture`: accepted by the checks of its format; `pixels`: its size,
    // which says how long it takes.
    std::shared_ptr<PendingPicture> start(CheckedPicture picture, long pixels);
    // Allows the threads to begin every picture started so far.
    void allowThreadsToBegin();
    // A picture held back so far (made but never started), for the threads
    // to begin at once.
    void decodeAhead(std::shared_ptr<PendingPicture> picture, long pixels);

private:
    void work();
    void queue(std::shared_ptr<PendingPicture> picture, long pixels, bool mayBegin);

    std::mutex mutex_;
    std::condition_variable wake_;
    DecodingQueue queue_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

} // namespace engine
