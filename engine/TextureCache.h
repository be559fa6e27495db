#pragma once

#include "RefPtr.h"
#include "Texture.h"

#include <string>
#include <unordered_map>

namespace engine {

// Decodes each picture once and hands out the same texture while it is used.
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

private:
    struct Entry {
        RefPtr<Texture> texture;
        bool askedSincePurge = true;
    };
    std::unordered_map<std::string, Entry> entries_;
};

} // namespace engine
