#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The kinds of packaged file. Each may be only so large: far larger than
// any file of its kind that the game ships, so that only a file that is
// not one of the game's own is refused, and never after it was read whole.
enum class AssetKind { Picture, Sheet, ParticleFile, Sound, List };
std::size_t largestAssetSize(AssetKind kind);

// An asset's bytes, or why there are none.
struct AssetBytes {
    std::optional<std::vector<unsigned char>> data;
    std::string problem;
};

// Where the packaged assets are read from: files on the desktop and on the
// web page, the app's own package on a phone. Every asset the engine loads
// is read through the one reader in use.
class AssetReader {
public:
    virtual ~AssetReader() = default;
    // The asset's bytes, if it is there and holds no more than `most` bytes;
    // a larger one is refused having read no more than `most` + 1 of them.
    virtual AssetBytes read(const std::string& assetPath, std::size_t most) = 0;
};

namespace assets {

// The reader in use; without one, files under the asset root (see FileUtils.h).
void setReader(std::unique_ptr<AssetReader> reader);

// Reads an asset of that kind through the reader in use. One larger than
// its kind may be, or one that memory cannot be had for, gives no bytes and
// says so; nothing here ends the game.
AssetBytes read(const std::string& assetPath, AssetKind kind);

// What a reader says of an asset larger than `most` bytes.
std::string tooLarge(std::size_t most);

} // namespace assets

} // namespace engine
