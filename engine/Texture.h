#pragma once

#include "Geometry.h"
#include "Image.h"
#include "Ref.h"

#include <string>

namespace engine {

class Renderer;

// A decoded picture that sprites draw from. A picture that could not be
// loaded is an empty texture: size 0 x 0, nothing to draw.
class Texture : public Ref {
public:
    static Texture* create(std::string path, Image image);
    static Texture* createEmpty(std::string path);

    const std::string& path() const { return path_; }
    int width() const { return image_.width; }
    int height() const { return image_.height; }
    Size size() const { return Size(static_cast<float>(width()), static_cast<float>(height())); }
    bool isEmpty() const { return image_.pixels.empty(); }
    // Every pixel fully opaque: such pictures are drawn without blending.
    bool isOpaque() const { return opaque_; }
    const Image& image() const { return image_; }

    // The renderer's own copy of the picture, made when it is first drawn.
    void* deviceTexture(const Renderer* renderer) const { return renderer == owner_ ? device_ : nullptr; }
    void setDeviceTexture(Renderer* renderer, void* device);
    // The renderer is going away and has freed its copy itself.
    void detachDeviceTexture()
    {
        owner_ = nullptr;
        device_ = nullptr;
    }

private:
    Texture(std::string path, Image image);
    ~Texture() override;

    std::string path_;
    Image image_;
    bool opaque_ = false;
    Renderer* owner_ = nullptr;
    void* device_ = nullptr;
};

} // namespace engine
