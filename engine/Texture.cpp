#include "Texture.h"

#include "Renderer.h"

#include <algorithm>

namespace engine {

Texture::Texture(std::string path, Image image) : path_(std::move(path)), image_(std::move(image))
{
    opaque_ = !image_.pixels.empty();
    for (std::size_t i = 3; i < image_.pixels.size() && opaque_; i += 4) {
        opaque_ = image_.pixels[i] == 255;
    }
}

Texture::~Texture()
{
    if (owner_ && device_) {
        owner_->forgetTexture(this, device_);
    }
}

Texture* Texture::create(std::string path, Image image)
{
    return new Texture(std::move(path), std::move(image));
}

Texture* Texture::createEmpty(std::string path)
{
    return new Texture(std::move(path), Image{});
}

void Texture::setDeviceTexture(Renderer* renderer, void* device)
{
    if (owner_ && device_ && (owner_ != renderer || device_ != device)) {
        owner_->forgetTexture(this, device_);
    }
    owner_ = renderer;
    device_ = device;
}

} // namespace engine
