#pragma once

#include "Node.h"
#include "RefPtr.h"
#include "Renderer.h"
#include "SpriteFrame.h"
#include "Texture.h"

#include <string>

namespace engine {

// A node that shows a picture, a part of one (a sprite-sheet frame), or
// nothing at all (an empty sprite, useful for its box). A sprite whose
// picture cannot be found is an empty sprite of size 0 x 0.
class Sprite : public Node {
public:
    static Sprite* create(const std::string& imagePath);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* create();

    const char* typeName() const override { return "Sprite"; }
    std::string imageName() const override;

    // Shows the whole texture; the content size becomes the texture's size.
    void setTexture(Texture* texture);
    void setTexture(const std::string& imagePath);
    Texture* getTexture() const { return texture_.get(); }
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    // The part of the texture to show; also the content size.
    void setTextureRect(const Rect& rect);

    // Mirrors the picture left to right; the box stays as it is.
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToCanvas) override;

protected:
    Sprite();
    ~Sprite() override;

private:
    RefPtr<Texture> texture_;
    Rect rect_;
    Vec2 trimOffset_;
    std::string frameName_;
    bool flippedX_ = false;
};

} // namespace engine
