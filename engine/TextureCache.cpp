#include "TextureCache.h"

#include "FileUtils.h"

namespace engine {

Texture* TextureCache::addImage(const std::string& path)
{
    if (auto found = entries_.find(path); found != entries_.end()) {
        found->second.askedSincePurge = true;
        return found->second.texture.get();
    }
    decodeAheadAfter(path);
    Texture* texture = nullptr;
    std::optional<DecodedPicture> ahead = decoder_.take(path);
    DecodedPicture picture = ahead ? std::move(*ahead) : decodePictureFile(files::fullPath(path));
    if (picture.decoded) {
        texture = Texture::createFromFile(path, std::move(picture.image));
    } else {
        reportAssetProblem(path, picture.problem);
    }
    if (!texture) {
        texture = Texture::createEmpty(path);
    }
    entries_[path] = Entry{RefPtr<Texture>::adopt(texture)};
    return texture;
}

void TextureCache::decodeAheadAfter(const std::string& path)
{
    if (!firstOfFrame_.empty()) {
        restOfFrame_.push_back(path);
        return;
    }
    firstOfFrame_ = path;
    if (const auto known = askedTogether_.find(path); known != askedTogether_.end()) {
        for (const std::string& next : known->second) {
            if (!entries_.count(next)) {
                decoder_.start(next, files::fullPath(next));
            }
        }
    }
}

void TextureCache::frameEnded()
{
    if (!firstOfFrame_.empty()) {
        askedTogether_[firstOfFrame_] = std::move(restOfFrame_);
        firstOfFrame_.clear();
        restOfFrame_.clear();
    }
    decoder_.dropAll();
}

Texture* TextureCache::textureForKey(const std::string& path) const
{
    auto found = entries_.find(path);
    return found == entries_.end() ? nullptr : found->second.texture.get();
}

void TextureCache::purgeUnused()
{
    for (auto it = entries_.begin(); it != entries_.end();) {
        const bool onlyHeldHere = it->second.texture->referenceCount() == 1;
        if (onlyHeldHere && !it->second.askedSincePurge) {
            it = entries_.erase(it);
        } else {
            it->second.askedSincePurge = false;
            ++it;
        }
    }
}

} // namespace engine
