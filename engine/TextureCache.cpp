/*
 * Reads and checks pictures by path, passes them on for decoding and keeps one texture for each
 * path. Reference counts decide what may go: entries_ holds one reference, coming_ another until a
 * renderer has the picture, and preparedAhead_ a third for pictures readied early. The reference
 * in coming_ must therefore be dropped before a count of 1 can mean that only the cache holds a
 * picture, which is why both purging and forgetUntaken begin with forgetWhatNoRendererNeeds.
 */
#include "TextureCache.h"

#include "FileUtils.h"
#include "PictureFile.h"

namespace engine {

Texture* TextureCache::addImage(const std::string& path)
{
    if (auto found = entries_.find(path); found != entries_.end()) {
        found->second.askedSincePurge = true;
        return found->second.texture.get();
    }
    Texture* texture = nullptr;
    CheckedPicture picture = readPictureFile(path);
    if (picture.accepted) {
        const int width = picture.width, height = picture.height;
        const long pixels = static_cast<long>(width) * height;
        std::shared_ptr<PendingPicture> pending;
        // A run that waits for every picture at each frame's end would
        // only decode those held back on its own thread.
        if (holdingBack_ && !waitEachFrame_) {
            pending = std::make_shared<PendingPicture>(std::move(picture));
            // Only a weak pointer is kept here; the texture made below owns the pending picture.
            heldBack_[path] = HeldBack{pending, pixels};
        } else {
            pending = decoder_.start(std::move(picture), pixels);
        }
        texture = Texture::createDecoding(path, width, height, std::move(pending));
        // This takes a second reference, while the entry below adopts the one the texture was
        // created with.
        coming_.push_back(RefPtr<Texture>(texture));
    } else {
        reportAssetProblem(picture.file, picture.problem);
        texture = Texture::createEmpty(path);
    }
    // A failed picture gets an entry too, so asking again neither reads the file nor reports it
    // twice.
    entries_[path] = Entry{RefPtr<Texture>::adopt(texture)};
    return texture;
}

void TextureCache::frameEnded()
{
    if (waitEachFrame_) {
        decoder_.allowThreadsToBegin();
    }
    for (const RefPtr<Texture>& texture : coming_) {
        if (waitEachFrame_ || texture->pixelsDecoded()) {
            // Does not block when the pixels are done; a broken picture becomes empty here and so
            // drops out of coming_ below.
            texture->awaitPixels();
        }
    }
    forgetWhatNoRendererNeeds();
}

void TextureCache::forgetWhatNoRendererNeeds()
{
    std::vector<RefPtr<Texture>> stillComing;
    for (RefPtr<Texture>& texture : coming_) {
        // Held here and by the cache's entry only: its scene is gone, and
        // the picture goes at the next purge, decoded or not (where no
        // thread decodes, as on a web page, nothing else would let it go).
        const bool used = texture->referenceCount() > 2;
        if (used && texture->holdsPixels()) {
            stillComing.push_back(std::move(texture));
        }
    }
    coming_ = std::move(stillComing);
}

std::vector<Texture*> TextureCache::picturesDecoded() const
{
    std::vector<Texture*> decoded;
    for (const RefPtr<Texture>& texture : coming_) {
        if (texture->holdsPixels() && texture->pixelsDecoded()) {
            decoded.push_back(texture.get());
        }
    }
    return decoded;
}

void TextureCache::holdingBackDecoding(const std::function<void()>& build)
{
    // The former value is put back, so a call nested in another leaves the outer one still holding
    // back.
    const bool before = holdingBack_;
    holdingBack_ = true;
    build();
    holdingBack_ = before;
}

void TextureCache::decodeAhead(const Texture* texture)
{
    const auto held = texture ? heldBack_.find(texture->path()) : heldBack_.end();
    if (held == heldBack_.end()) {
        return;
    }
    // Nothing to start when the pending picture is gone, because its texture was released or has
    // already taken the pixels.
    if (auto pixels = held->second.pixels.lock()) {
        decoder_.decodeAhead(std::move(pixels), held->second.size);
    }
    // Erased either way, so a second request for the same picture does nothing.
    heldBack_.erase(held);
}

void TextureCache::prepareAhead(const std::string& scene, const std::vector<std::string>& paths)
{
    std::vector<RefPtr<Texture>> prepared;
    for (const std::string& path : paths) {
        if (auto found = entries_.find(path); found != entries_.end()) {
            decodeAhead(found->second.texture.get());
            prepared.push_back(found->second.texture);
            continue;
        }
        CheckedPicture picture = readPictureFile(path);
        // No entry is made, so addImage will read the file itself and report the problem.
        if (!picture.accepted) {
            continue;
        }
        const int width = picture.width, height = picture.height;
        const long pixels = static_cast<long>(width) * height;
        auto pending = std::make_shared<PendingPicture>(std::move(picture));
        decoder_.decodeAhead(pending, pixels);
        RefPtr<Texture> texture = RefPtr<Texture>::adopt(Texture::createDecoding(path, width, height, std::move(pending)));
        coming_.push_back(texture);
        prepared.push_back(texture);
        // Not asked for yet: the build that asks for it takes it.
        entries_[path] = Entry{texture, false};
    }
    // The old paths are noted before the set is replaced, since replacing it drops the references
    // that kept those pictures. A picture in both sets is held by the new one, so its count stays
    // above 1 and forgetUntaken leaves it.
    std::vector<std::string> earlier;
    for (const RefPtr<Texture>& texture : preparedAhead_) {
        earlier.push_back(texture->path());
    }
    preparedAhead_ = std::move(prepared);
    preparedFor_ = scene;
    forgetUntaken(earlier);
}

void TextureCache::forgetUntaken(const std::vector<std::string>& paths)
{
    forgetWhatNoRendererNeeds();
    for (const std::string& path : paths) {
        const auto found = entries_.find(path);
        // A picture asked for through addImage has its flag set and is left to purgeUnused.
        if (found != entries_.end() && !found->second.askedSincePurge &&
            found->second.texture->referenceCount() == 1) {
            entries_.erase(found);
        }
    }
}

Texture* TextureCache::textureForKey(const std::string& path) const
{
    auto found = entries_.find(path);
    return found == entries_.end() ? nullptr : found->second.texture.get();
}

void TextureCache::purgeUnused()
{
    forgetWhatNoRendererNeeds();
    std::erase_if(heldBack_, [](const auto& held) { return held.second.pixels.expired(); });
    for (auto it = entries_.begin(); it != entries_.end();) {
        const bool onlyHeldHere = it->second.texture->referenceCount() == 1;
        if (onlyHeldHere && !it->second.askedSincePurge) {
            it = entries_.erase(it);
        } else {
            // Clearing the flag gives a picture one purge of grace: asked for and then unused, it
            // survives this purge and goes at the next.
            it->second.askedSincePurge = false;
            ++it;
        }
    }
}

} // namespace engine
