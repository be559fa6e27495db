#pragma once

#include "Geometry.h"
#include "Ref.h"
#include "RefPtr.h"
#include "Texture.h"

#include <string>

namespace engine {

// A named part of a texture: one picture of a sprite sheet. `rect` is in
// texture pixels, measured from the texture's top-left corner. A sheet may
// keep only the drawn part of a picture: then `rect` holds that part, which
// lay `offset` pixels from the top-left corner of the whole picture of
// `originalSize`; the rest was transparent.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(std::string name, Texture* texture, Rect rect)
    {
        return new SpriteFrame(std::move(name), texture, rect, Vec2(), rect.size);
    }
    static SpriteFrame* createTrimmed(std::string name, Texture* texture, Rect rect, Vec2 offset,
                                      Size originalSize)
    {
        return new SpriteFrame(std::move(name), texture, rect, offset, originalSize);
    }

    const std::string& name() const { return name_; }
    Texture* texture() const { return texture_.get(); }
    const Rect& rect() const { return rect_; }
    const Vec2& offset() const { return offset_; }
    const Size& originalSize() const { return originalSize_; }

private:
    SpriteFrame(std::string name, Texture* texture, Rect rect, Vec2 offset, Size originalSize)
        : name_(std::move(name)), texture_(texture), rect_(rect), offset_(offset), originalSize_(originalSize)
    {
    }

    std::string name_;
    RefPtr<Texture> texture_;
    Rect rect_;
    Vec2 offset_;
    Size originalSize_;
};

} // namespace engine
