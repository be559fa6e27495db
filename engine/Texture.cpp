#include "Texture.h"

#include "FileUtils.h"
#include "PictureDecoder.h"
#include "Renderer.h"

#include <algorithm>

namespace engine {

bool readPicture(const std::string& path, Image& image, std::string& problem)
{
    DecodedPicture picture = decodePictureFile(files::fullPath(path));
    image = std::move(picture.image);
    problem = std::move(picture.problem);
    return picture.decoded;
}

Texture::Texture(std::string path, Image image, bool fromFile)
    : path_(std::move(path)), image_(std::move(image)), width_(image_.width), height_(image_.height),
      fromFile_(fromFile)
{
    if (image_.pixels.empty()) {
        width_ = height_ = 0;
    }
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

Texture* Texture::create(std::string path, Image image) { return new Texture(std::move(path), std::move(image), false); }

Texture* Texture::createFromFile(std::string path, Image image)
{
    return new Texture(std::move(path), std::move(image), true);
}

Texture* Texture::createEmpty(std::string path) { return new Texture(std::move(path), Image{}, false); }

const Image& Texture::image() const
{
    if (image_.pixels.empty() && !isEmpty()) {
        std::string problem;
        Image again;
        if (!readPicture(path_, again, problem)) {
            reportAssetProblem(path_, problem);
        } else if (again.width != width_ || again.height != height_) {
            reportAssetProblem(path_, "the picture changed size on disk");
        } else {
            image_ = std::move(again);
        }
    }
    return image_;
}

void Texture::setDeviceTexture(Renderer* renderer, void* device)
{
    if (owner_ && device_ && (owner_ != renderer || device_ != device)) {
        owner_->forgetTexture(this, device_);
    }
    owner_ = renderer;
    device_ = device;
    if (device_ && fromFile_) {
        image_ = Image{};
    }
}

} // namespace engine
