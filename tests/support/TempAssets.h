#pragma once

#include "engine/Image.h"

#include <string>

namespace testing_support {

// A throw-away asset tree for one test: write small pictures, sheets and
// particle files into it, point the engine at it, and it is gone afterwards.
class TempAssets {
public:
    TempAssets();
    ~TempAssets();
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    const std::string& root() const { return root_; }
    // A picture of one colour; `alpha` 255 makes it opaque.
    void picture(const std::string& path, int width, int height, unsigned char alpha = 255);
    void text(const std::string& path, const std::string& contents);
    // A WAV file of a soft tone (16-bit, mono, 44100 Hz); 0 ms is a whole
    // file with no samples.
    void sound(const std::string& path, int milliseconds = 0);
    // A sheet whose frames are laid out side by side, `width` x `height` each.
    void sheet(const std::string& plistPath, const std::string& atlasName, int frames, int width, int height,
               const std::string& framePrefix);

private:
    std::string root_;
};

} // namespace testing_support
