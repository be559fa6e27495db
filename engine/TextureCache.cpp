#include "TextureCache.h"

#include "FileUtils.h"

namespace engine {

Texture* TextureCache::addImage(const std::string& path)
{
    if (auto found = entries_.find(path); found != entries_.end()) {
        found->second.askedSincePurge = true;
        return found->second.texture.get();
    }
    Texture* texture = nullptr;
    Image image;
    std::string problem;
    if (readPicture(path, image, problem)) {
        texture = Texture::createFromFile(path, std::move(image));
    } else {
        reportAssetProblem(path, problem);
    }
    if (!texture) {
        texture = Texture::createEmpty(path);
    }
    entries_[path] = Entry{RefPtr<Texture>::adopt(texture)};
    return texture;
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
