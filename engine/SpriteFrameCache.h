#pragma once

#include "RefPtr.h"
#include "SpriteFrame.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class TextureCache;

// Frames of the loaded sprite sheets, by frame name. A frame name loaded
// again by a later sheet refers to the later sheet's frame.
class SpriteFrameCache {
public:
    explicit SpriteFrameCache(TextureCache& textures) : textures_(textures) {}

    // Loads a sheet once; a missing or broken sheet adds no frames and is
    // reported once.
    void addSpriteFramesWithFile(const std::string& plistPath);
    // nullptr when no loaded sheet has that frame.
    SpriteFrame* getSpriteFrameByName(const std::string& name);

    // Forgets sheets none of whose frames is in use and that were not
    // loaded or asked for since the last purge.
    void purgeUnused();

private:
    struct Sheet {
        std::vector<RefPtr<SpriteFrame>> frames;
        bool askedSincePurge = true;
    };
    void forget(const Sheet& sheet);

    TextureCache& textures_;
    std::unordered_map<std::string, Sheet> sheets_;
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::unordered_map<std::string, std::string> sheetOfFrame_;
};

} // namespace engine
