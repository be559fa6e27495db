#include "FuzzAssets.h"

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fuzzing {

namespace {

class QuietLog : public engine::LogSink {
public:
    void write(const std::string&) override {}
};

// A plain picture at each name the real sheets and particle files give
// their textures, so that their frames are checked against a real atlas;
// in the temporary folder, and gone when the fuzzer ends.
class Tree {
public:
    Tree()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tumbledale-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("cannot make a folder for the fuzz assets");
        }
        root = pattern;
        engine::Image atlas;
        atlas.width = atlas.height = 512;
        atlas.pixels.assign(static_cast<std::size_t>(atlas.width) * atlas.height * 4, 200);
        std::string problem;
        for (const char* name : {"animation.png", "star.png", "showerdrop.png", "fire.png"}) {
            if (!engine::writePng(root + "/" + name, atlas, problem)) {
                throw std::runtime_error(problem);
            }
        }
    }
    ~Tree()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    std::string root;
};

} // namespace

void quietLog()
{
    static QuietLog quiet;
    engine::setLogSink(&quiet);
}

void useFuzzAssets()
{
    static const Tree tree;
    quietLog();
    engine::files::setAssetRoot(tree.root);
}

std::string writeAsset(const std::string& name, const std::uint8_t* data, std::size_t size)
{
    std::ofstream(engine::files::fullPath(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return name;
}

} // namespace fuzzing
