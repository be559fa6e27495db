#include "Sprite.h"

#include "Director.h"
#include "FileUtils.h"
#include "SpriteFrameCache.h"
#include "TextureCache.h"

namespace engine {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

Sprite::~Sprite() = default;

Sprite* Sprite::create() { return autoreleased(new Sprite()); }

Sprite* Sprite::create(const std::string& imagePath)
{
    Sprite* sprite = create();
    sprite->setTexture(imagePath);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    Sprite* sprite = create();
    if (frame) {
        sprite->setSpriteFrame(frame);
    }
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName)
{
    Sprite* sprite = create();
    sprite->setSpriteFrame(frameName);
    return sprite;
}

std::string Sprite::imageName() const
{
    if (!frameName_.empty()) {
        return frameName_;
    }
    return texture_ ? texture_->path() : std::string();
}

void Sprite::setTexture(Texture* texture)
{
    texture_ = texture;
    frameName_.clear();
    const Size size = texture ? texture->size() : Size();
    rect_ = Rect(0, 0, size.width, size.height);
    setContentSize(size);
}

void Sprite::setTexture(const std::string& imagePath)
{
    setTexture(Director::getInstance()->getTextureCache()->addImage(imagePath));
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    texture_ = frame->texture();
    rect_ = frame->rect();
    frameName_ = frame->name();
    setContentSize(rect_.size);
}

void Sprite::setSpriteFrame(const std::string& frameName)
{
    if (SpriteFrame* frame = Director::getInstance()->getSpriteFrameCache()->getSpriteFrameByName(frameName)) {
        setSpriteFrame(frame);
        return;
    }
    reportAssetProblem(frameName, "no sprite frame of that name in the loaded sheets");
    frameName_ = frameName;
}

void Sprite::setTextureRect(const Rect& rect)
{
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToCanvas)
{
    if (!texture_ || texture_->isEmpty() || getOpacity() == 0) {
        return;
    }
    const Size size = getContentSize();
    Quad quad;
    quad.corners[0] = nodeToCanvas.apply({0, 0});
    quad.corners[1] = nodeToCanvas.apply({size.width, 0});
    quad.corners[2] = nodeToCanvas.apply({0, size.height});
    quad.corners[3] = nodeToCanvas.apply({size.width, size.height});
    if (flippedX_) {
        std::swap(quad.corners[0], quad.corners[1]);
        std::swap(quad.corners[2], quad.corners[3]);
    }
    quad.source = rect_;
    quad.colour.a = getOpacity();
    const bool opaque = texture_->isOpaque() && getOpacity() == 255;
    renderer.drawQuad(*texture_, quad, opaque ? BlendMode::Opaque : BlendMode::Alpha);
}

} // namespace engine
