#pragma once

#include "Geometry.h"
#include "Ref.h"
#include "RefPtr.h"
#include "Texture.h"

#include <string>

namespace engine {

// A named part of a texture: one picture of a sprite sheet. `rect` is in
// texture pixels, measured from the texture's top-left corner.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(std::string name, Texture* texture, Rect rect)
    {
        return new SpriteFrame(std::move(name), texture, rect);
    }

    const std::string& name() const { return name_; }
    Texture* texture() const { return texture_.get(); }
    const Rect& rect() const { return rect_; }

private:
    SpriteFrame(std::string name, Texture* texture, Rect rect)
        : name_(std::move(name)), texture_(texture), rect_(rect)
    {
    }

    std::string name_;
    RefPtr<Texture> texture_;
    Rect rect_;
};

} // namespace engine
