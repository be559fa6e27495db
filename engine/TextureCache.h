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
// A scene asks for its pictures one after another as it is built, and needs
// their sizes at once but their pixels only when it is shown: each picture
// is decoded on another thread meanwhile, all of them at the same time.
// Whatever the pixels are waited for at, the end of every frame waits for
// those still coming, unless a scene being handed over to is not shown yet:
// then they are awaited at the end of the first frame that shows it. So a
// broken picture is reported in the same frame whoever decoded it, and
// whether or not anything was drawn.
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
    // The frame is over: the pixels still coming are awaited, unless
    // `sceneNotShownYet`.
    void frameEnded(bool sceneNotShownYet);
    // The pictures whose pixels have come and that nothing has taken yet, in
    // the order they were asked for.
    std::vector<Texture*> picturesDecoded() const;

private:
    struct Entry {
        RefPtr<Texture> texture;
        bool askedSincePurge = true;
    };

    std::unordered_map<std::string, Entry> entries_;
    PictureDecoder decoder_;
    // Pictures asked for whose pixels may still be coming, in asking order.
    std::vector<RefPtr<Texture>> coming_;
};

} // namespace engine
