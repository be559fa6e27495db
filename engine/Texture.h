#pragma once

#include "Geometry.h"
#include "Image.h"
#include "Ref.h"

#include <string>

namespace engine {

class Renderer;

// The picture file at the asset path, decoded; on failure false, and why in `problem`.
bool readPicture(const std::string& path, Image& image, std::string& problem);

// A decoded picture that sprites draw from. A picture that could not be
// loaded is an empty texture: size 0 x 0, nothing to draw.
//
// Once a renderer has its own copy, a picture read from a file lets go of
// its pixels: they would only be held twice. Should they be asked for
// again (another renderer, say), the file is read once more.
class Texture : public Ref {
public:
    static Texture* create(std::string path, Image image);
    // A picture decoded from the file at `path`, which can be read again.
    static Texture* createFromFile(std::string path, Image image);
    static Texture* createEmpty(std::string path);

    const std::string& path() const { return path_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return Size(static_cast<float>(width()), static_cast<float>(height())); }
    bool isEmpty() const { return width_ == 0 || height_ == 0; }
    // Every pixel fully opaque: such pictures are drawn without blending.
    bool isOpaque() const { return opaque_; }
    // The pixels, read from the file again if they were let go (no pixels
    // when that fails; the problem is reported).
    const Image& image() const;
    // Whether the pixels are held here now.
    bool holdsPixels() const { return !image_.pixels.empty(); }

    // The renderer's own copy of the picture, made when it is first drawn.
    void* deviceTexture(const Renderer* renderer) const { return renderer == owner_ ? device_ : nullptr; }
    // Lets go of the pixels when the file can give them back.
    void setDeviceTexture(Renderer* renderer, void* device);
    // The renderer is going away and has freed its copy itself.
    void detachDeviceTexture()
    {
        owner_ = nullptr;
        device_ = nullptr;
    }

private:
    Texture(std::string path, Image image, bool fromFile);
    ~Texture() override;

    std::string path_;
    mutable Image image_;
    int width_ = 0;
    int height_ = 0;
    bool opaque_ = false;
    bool fromFile_ = false;
    Renderer* owner_ = nullptr;
    void* device_ = nullptr;
};

} // namespace engine
