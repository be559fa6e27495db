/*
 * Holds a picture as pixels still being decoded, as decoded pixels or as a renderer's own copy,
 * and moves it between these states. Pixels on their way become decoded ones in awaitPixels.
 * setDeviceTexture drops the decoded pixels of a picture from a file once a copy exists, and
 * image() reads the file again if they are wanted after that.
 */
#include "Texture.h"

#include "FileUtils.h"
#include "PictureDecoder.h"
#include "Renderer.h"

namespace engine {

bool readPicture(const std::string& path, Image& image, std::string& problem)
{
    DecodedPicture picture = decodePictureFile(path);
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
    opaque_ = isFullyOpaque(image_);
}

Texture::~Texture()
{
    if (owner_ && device_) {
        owner_->forgetTexture(this, device_);
    }
}

Texture* Texture::create(std::string path, Image image) { return new Texture(std::move(path), std::move(image), false); }

Texture* Texture::createDecoding(std::string path, int width, int height, std::shared_ptr<PendingPicture> pixels)
{
    // The constructor makes a picture without pixels 0 x 0, so the size from the header has to be
    // filled in afterwards.
    auto* texture = new Texture(std::move(path), Image{}, true);
    texture->width_ = width;
    texture->height_ = height;
    texture->decoding_ = std::move(pixels);
    return texture;
}

Texture* Texture::createEmpty(std::string path) { return new Texture(std::move(path), Image{}, false); }

void Texture::awaitPixels() const
{
    if (!decoding_) {
        return;
    }
    DecodedPicture picture = decoding_->take();
    // Cleared before the outcome is looked at, so a broken picture is reported once and later
    // calls return at once.
    decoding_.reset();
    if (!picture.decoded) {
        reportAssetProblem(picture.file, picture.problem);
        width_ = height_ = 0;
        return;
    }
    image_ = std::move(picture.image);
    opaque_ = picture.opaque;
}

bool Texture::pixelsDecoded() const { return !decoding_ || decoding_->done(); }

const Image& Texture::image() const
{
    awaitPixels();
    // A size without pixels means they were let go; an empty texture is not read again.
    if (image_.pixels.empty() && !isEmpty()) {
        DecodedPicture again = decodePictureFile(path_);
        if (!again.decoded) {
            reportAssetProblem(again.file, again.problem);
        } else if (again.image.width != width_ || again.image.height != height_) {
            reportAssetProblem(again.file, "the picture changed size on disk");
        } else {
            image_ = std::move(again.image);
        }
    }
    return image_;
}

void Texture::setDeviceTexture(Renderer* renderer, void* device)
{
    // Setting the same copy again must not free it.
    if (owner_ && device_ && (owner_ != renderer || device_ != device)) {
        owner_->forgetTexture(this, device_);
    }
    owner_ = renderer;
    device_ = device;
    if (device_ && fromFile_) {
        image_ = Image{};
    }
}

void Texture::letGoOfCopies()
{
    // Only a picture from a file can get its pixels back through image().
    if (!fromFile_ || decoding_) {
        return;
    }
    if (owner_ && device_) {
        owner_->forgetTexture(this, device_);
    }
    owner_ = nullptr;
    device_ = nullptr;
    image_ = Image{};
}

} // namespace engine
