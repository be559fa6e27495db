#pragma once

#include "PictureDecoder.h"
#include "RefPtr.h"
#include "Texture.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Decodes each picture once and hands out the same texture while it is used.
//
// A scene asks for its pictures one after another as it is built, each
// decoded before the next is asked for. The cache remembers which pictures
// were asked for together in one frame; when the first of them is asked for
// again, the others are decoded on other threads meanwhile. What the
// building gets, and what is reported, is the same either way.
class TextureCache {
public:
    // Never null: a picture that cannot be loaded gives an empty texture,
    // reported once.
    Texture* addImage(const std::string& path);
    Texture* textureForKey(const std::string& path) const;

    // Releases pictures that nothing uses any more and that were not asked
    // for since the last purge (the scene being entered may still want them).
    void purgeUnused();
    std::size_t size() const { return entries_.size(); }
    // The frame is over: pictures decoded ahead and not asked for are dropped.
    void frameEnded();

private:
    struct Entry {
        RefPtr<Texture> texture;
        bool askedSincePurge = true;
    };
    void decodeAheadAfter(const std::string& path);

    std::unordered_map<std::string, Entry> entries_;
    PictureDecoder decoder_;
    // The pictures decoded in a frame after its first, by that first one.
    std::unordered_map<std::string, std::vector<std::string>> askedTogether_;
    std::string firstOfFrame_;
    std::vector<std::string> restOfFrame_;
};

} // namespace engine
