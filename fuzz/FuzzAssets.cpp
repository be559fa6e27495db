#include "FuzzAssets.h"

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace fuzzing {

namespace {

class QuietLog : public engine::LogSink {
public:
    void write(const std::string&) override {}
};

// A plain picture at each name the real sheets and particle files give
// their textures, so that their frames are checked against a real atlas.
std::string makeTree()
{
    char folder[] = "/tmp/tumbledale-fuzz-XXXXXX";
    if (!mkdtemp(folder)) {
        throw std::runtime_error("cannot make a folder for the fuzz assets");
    }
    engine::Image atlas;
    atlas.width = atlas.height = 512;
    atlas.pixels.assign(static_cast<std::size_t>(atlas.width) * atlas.height * 4, 200);
    std::string problem;
    for (const char* name : {"animation.png", "star.png", "showerdrop.png", "fire.png"}) {
        if (!engine::writePng(std::string(folder) + "/" + name, atlas, problem)) {
            throw std::runtime_error(problem);
        }
    }
    return folder;
}

} // namespace

void useFuzzAssets()
{
    static QuietLog quiet;
    static const std::string root = makeTree();
    engine::setLogSink(&quiet);
    engine::files::setAssetRoot(root);
}

std::string writeAsset(const std::string& name, const std::uint8_t* data, std::size_t size)
{
    std::ofstream(engine::files::fullPath(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return name;
}

} // namespace fuzzing
