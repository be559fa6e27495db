#pragma once

#include "Image.h"

#include <string>
#include <vector>

namespace engine {

// Decodes data that its format's checks have accepted.
using DecodeAccepted = bool (*)(const std::vector<unsigned char>&, Image&, std::string&);

// A picture's file read and checked, not yet decoded.
struct CheckedPicture {
    bool accepted = false;
    std::vector<unsigned char> data;
    DecodeAccepted decode = nullptr;
    int width = 0;
    int height = 0;
    // The file that was read, which a problem names.
    std::string file;
    std::string problem;
};

// Reads a picture by the path the game names it by ("main/bg.png"): its
// packed form where the build reads that and the assets hold it, its PNG
// otherwise. A packed form that is there but damaged is the picture's
// problem: its PNG is not read instead.
CheckedPicture readPictureFile(const std::string& picturePath);

} // namespace engine
