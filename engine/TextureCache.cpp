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
    if (auto data = files::read(path)) {
        Image image;
        std::string problem;
        if (decodePng(*data, image, problem)) {
            texture = Texture::create(path, std::move(image));
        } else {
            reportAssetProblem(path, problem);
        }
    } else {
        reportAssetProblem(path, "file not found");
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
