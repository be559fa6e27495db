#pragma once

#include "Geometry.h"
#include "Image.h"
#include "Ref.h"

#include <memory>
#include <string>

namespace engine {

class PendingPicture;
class Renderer;

// The picture file at the asset path, decoded; on failure false, and why in `problem`.
bool readPicture(const std::string& path, Image& image, std::string& problem);

// A decoded picture that sprites draw from. A picture that could not be
// loaded is an empty texture: size 0 x 0, nothing to draw.
//
// A picture from a file knows its size at once, from the file's header; its
// pixels may still be on their way, decoded on another thread, and whatever
// needs them waits for them. Data that turns out broken is reported then,
// and the picture becomes empty.
//
// Once a renderer has its own copy, a picture read from a file lets go of
// its pixels: they would only be held twice. Should they be asked for
// again (another renderer, say), the file is read once more.
class Texture : public Ref {
public:
    static Texture* create(std::string path, Image image);
    // A picture of the size its file's header gives, its pixels being decoded.
    static Texture* createDecoding(std::string path, int width, int height, std::shared_ptr<PendingPicture> pixels);
    static Texture* createEmpty(std::string path);

    const std::string& path() const { return path_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return Size(static_cast<float>(width()), static_cast<float>(height())); }
    bool isEmpty() const { return width_ == 0 || height_ == 0; }
    // Every pixel fully opaque: such pictures are drawn without blending.
    bool isOpaque() const
    {
        awaitPixels();
        return opaque_;
    }
    // The pixels, read from the file again if they were let go (no pixels
    // when that fails; the problem is reported).
    const Image& image() const;
    // Whether the pixels are held here now, or on their way.
    bool holdsPixels() const { return decoding_ || !image_.pixels.empty(); }
    // Waits for pixels still being decoded.
    void awaitPixels() const;
    // Whether the pixels can be had without waiting.
    bool pixelsDecoded() const;

    // The renderer's own copy of the picture, made when it is first drawn.
    void* deviceTexture(const Renderer* renderer) const { return renderer == owner_ ? device_ : nullptr; }
    // Lets go of the pixels when the file can give them back.
    void setDeviceTexture(Renderer* renderer, void* device);
    // Shown no more for a long while: the renderer's copy goes, and the
    // pixels with it. A picture read from a file is read again should it be
    // drawn after all; any other keeps what it has.
    void letGoOfCopies();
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
    mutable std::shared_ptr<PendingPicture> decoding_;
    mutable int width_ = 0;
    mutable int height_ = 0;
    mutable bool opaque_ = false;
    bool fromFile_ = false;
    Renderer* owner_ = nullptr;
    void* device_ = nullptr;
};

} // namespace engine
