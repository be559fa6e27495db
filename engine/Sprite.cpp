/*
 * Turns a texture, the part of it to show and that part's place in the whole picture into one quad
 * per draw. The setters write these values together with the content size, and draw() reads them
 * back. Setting by path or frame name first looks the picture up in one of the Director's caches,
 * then goes through the setter that takes the object.
 */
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
    // Frames of one sheet share the atlas path, so the frame's own name comes first.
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
    trimOffset_ = Vec2();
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
    trimOffset_ = frame->offset();
    frameName_ = frame->name();
    setContentSize(frame->originalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName)
{
    if (SpriteFrame* frame = Director::getInstance()->getSpriteFrameCache()->getSpriteFrameByName(frameName)) {
        setSpriteFrame(frame);
        return;
    }
    // The texture and size stay as they were, so a new sprite stays empty, but imageName() gives
    // the missing name.
    reportAssetProblem(frameName, "no sprite frame of that name in the loaded sheets");
    frameName_ = frameName;
}

void Sprite::setTextureRect(const Rect& rect)
{
    rect_ = rect;
    trimOffset_ = Vec2();
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToCanvas)
{
    if (!texture_ || texture_->isEmpty() || getOpacity() == 0) {
        return;
    }
    // The picture's part where it lay in the whole picture: a trimmed frame's
    // kept part sits `trimOffset_` from the top-left corner of the box.
    const Size box = getContentSize();
    // A box 130 wide with a part 120 wide at offset 4 gives left 4, or 130 - 4 - 120 = 6 when
    // flipped: the trimmed margins change sides too.
    const float left = flippedX_ ? box.width - trimOffset_.x - rect_.size.width : trimOffset_.x;
    const float right = left + rect_.size.width;
    // The offset counts down from the top while y grows upwards: box height 96, offset 10 and part
    // height 80 give top 86 and bottom 6.
    const float top = box.height - trimOffset_.y;
    const float bottom = top - rect_.size.height;
    Quad quad;
    quad.corners[0] = nodeToCanvas.apply({left, bottom});
    quad.corners[1] = nodeToCanvas.apply({right, bottom});
    quad.corners[2] = nodeToCanvas.apply({left, top});
    quad.corners[3] = nodeToCanvas.apply({right, top});
    if (flippedX_) {
        // The source stays the same, so trading left and right corners mirrors the picture.
        std::swap(quad.corners[0], quad.corners[1]);
        std::swap(quad.corners[2], quad.corners[3]);
    }
    quad.source = rect_;
    quad.colour.a = getOpacity();
    renderer.drawQuad(*texture_, quad, BlendMode::Alpha);
}

} // namespace engine
