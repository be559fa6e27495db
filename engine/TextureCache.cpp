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
    std::string problem = "file not found";
    if (auto data = files::readFile(files::fullPath(path))) {
        int width = 0, height = 0;
        if (readPngSize(*data, width, height, problem)) {
            const long pixels = static_cast<long>(width) * height;
            texture = Texture::createDecoding(path, width, height, decoder_.start(std::move(*data), pixels));
            coming_.push_back(RefPtr<Texture>(texture));
        }
    }
    if (!texture) {
        reportAssetProblem(path, problem);
        texture = Texture::createEmpty(path);
    }
    entries_[path] = Entry{RefPtr<Texture>::adopt(texture)};
    return texture;
}

void TextureCache::frameEnded(bool sceneNotShownYet)
{
    if (sceneNotShownYet) {
        return;
    }
    for (const RefPtr<Texture>& texture : coming_) {
        texture->awaitPixels();
    }
    coming_.clear();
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
