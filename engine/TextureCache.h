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

    // Makes the pictures of a scene about to be built ready ahead of its
    // build: read, decoded on other threads, and handed to the renderer a
    // few a frame, so that the build finds them ready to draw. One set at a
    // time: a new one takes the place of the last, whose pictures that
    // nothing else uses go at once. A picture that cannot be read is left
    // for the build to report. `scene` names what they are for.
    void prepareAhead(const std::string& scene, const std::vector<std::string>& paths);
    // The scene named with the pictures prepared; empty when none are.
    const std::string& preparedAheadFor() const { return preparedFor_; }
    // Lets go of the pictures prepared ahead: those a scene has taken since
    // stay with it, the others go at once.
    void letGoOfPrepared() { prepareAhead({}, {}); }

private:
    struct Entry {
        RefPtr<Texture> texture;
        bool askedSincePurge = true;
    };

    void forgetWhatNoRendererNeeds();
    // Forgets those of the pictures that nothing but this cache holds and
    // that no scene has asked for since they were prepared.
    void forgetUntaken(const std::vector<std::string>& paths);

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
    // The pictures prepared ahead, held until a scene takes them.
    std::vector<RefPtr<Texture>> preparedAhead_;
    std::string preparedFor_;
    bool holdingBack_ = false;
    bool waitEachFrame_ = false;
};

} // namespace engine
