#include "AssetReader.h"

#include "FileUtils.h"

#include <new>

namespace engine {

std::size_t largestAssetSize(AssetKind kind)
{
    constexpr std::size_t megabyte = 1024 * 1024;
    // The largest packaged files are a 0.7 MB picture, an 8.5 kB sheet,
    // a 2 kB particle file, a 0.5 MB sound and a 7 kB list.
    switch (kind) {
    case AssetKind::Picture: return 16 * megabyte;
    case AssetKind::Sheet: return 1 * megabyte;
    case AssetKind::ParticleFile: return 1 * megabyte;
    case AssetKind::Sound: return 16 * megabyte;
    case AssetKind::List: return 1 * megabyte;
    }
    return 0;
}

namespace assets {

namespace {
std::unique_ptr<AssetReader>& readerInUse()
{
    static std::unique_ptr<AssetReader> reader;
    return reader;
}
} // namespace

void setReader(std::unique_ptr<AssetReader> reader) { readerInUse() = std::move(reader); }

AssetBytes read(const std::string& assetPath, AssetKind kind)
{
    try {
        if (readerInUse()) {
            return readerInUse()->read(assetPath, largestAssetSize(kind));
        }
        return files::read(assetPath, largestAssetSize(kind));
    } catch (const std::bad_alloc&) {
        return {std::nullopt, "not enough memory to read it"};
    }
}

std::string tooLarge(std::size_t most)
{
    return "larger than " + std::to_string(most / (1024 * 1024)) + " MB, which no packaged file of its kind comes near";
}

} // namespace assets

} // namespace engine
