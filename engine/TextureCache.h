#pragma once

#include "PictureDecoder.h"
#include "RefPtr.h"
#include "Texture.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Decodes each picture once and hands out the same texture while it is used.
//
// A scene asks for its pictures one after another as it is built, and needs
// their sizes at once but their pixels only when it draws them: each picture
// is read and checked at once, and decoded on other threads once they are
// allowed to, all of them at the same time. Whatever draws a picture first
// waits for it, or decodes it then if no thread has begun.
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
    // The frame is over: pictures whose pixels have come take them (a
    // picture whose data turns out broken is reported now); nothing waits,
    // unless told to wait for every picture each frame.
    void frameEnded();
    // Lets the pictures asked for so far be decoded on other threads. Until
    // then they leave the threads to the frame that asked for them.
    void decodeAskedPictures() { decoder_.allowThreadsToBegin(); }
    // Whether the end of every frame waits for all the pictures asked for in
    // it: what is reported then falls in the same frame however the threads
    // ran, as a run that is compared event for event needs.
    void setWaitForPicturesEachFrame(bool wait) { waitEachFrame_ = wait; }
    // The pictures whose pixels have come and that no renderer has taken
    // yet, in the order they were asked for.
    std::vector<Texture*> picturesDecoded() const;

    // Runs `build`. The pictures it asks for first are read and checked at
    // once, as ever, but not decoded until decodeAhead is asked for them,
    // or something draws them (which decodes them then): for pictures a
    // scene shows only later, whose decoding would otherwise share the
    // cores with what its first frame draws. A cache that waits for every
    // picture each frame holds nothing back.
    void holdingBackDecoding(const std::function<void()>& build);
    // Starts decoding a picture held back, on other threads; nothing for
    // any other picture.
    void decodeAhead(const Texture* texture);

private:
    struct Entry {
        RefPtr<Texture> texture;
        bool askedSincePurge = true;
    };

    void forgetWhatNoRendererNeeds();

    std::unordered_map<std::string, Entry> entries_;
    PictureDecoder decoder_;
    // Pictures asked for whose pixels no renderer has taken yet, in asking
    // order, while something besides this cache uses them.
    std::vector<RefPtr<Texture>> coming_;
    // Pictures held back, by path, with their size.
    struct HeldBack {
        std::weak_ptr<PendingPicture> pixels;
        long size;
    };
    std::unordered_map<std::string, HeldBack> heldBack_;
    bool holdingBack_ = false;
    bool waitEachFrame_ = false;
};

} // namespace engine
