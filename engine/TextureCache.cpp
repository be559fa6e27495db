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
    std::string problem;
    if (auto data = files::readFile(files::fullPath(path))) {
        int width = 0, height = 0;
        if (readPngSize(*data, width, height, problem)) {
            const long pixels = static_cast<long>(width) * height;
            texture = Texture::createDecoding(path, width, height, decoder_.start(std::move(*data), pixels));
            coming_.push_back(RefPtr<Texture>(texture));
        }
    } else {
        problem = files::readProblem(files::fullPath(path));
    }
    if (!texture) {
        reportAssetProblem(path, problem);
        texture = Texture::createEmpty(path);
    }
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

Texture* TextureCache::textureForKey(const std::string& path) const
{
    auto found = entries_.find(path);
    return found == entries_.end() ? nullptr : found->second.texture.get();
}

void TextureCache::purgeUnused()
{
    forgetWhatNoRendererNeeds();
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
