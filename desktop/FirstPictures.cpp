/*
 * Builds the text list of pictures that each story scene draws in its first frame. For every scene
 * and seed it starts a fresh headless game, runs one frame and draws the scene into a renderer
 * that only records texture paths. The paths common to all the seeds become lines of scene name
 * and path.
 */
#include "FirstPictures.h"

#include "HeadlessGame.h"
#include "shell/SceneAhead.h"

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

#include <algorithm>
#include <span>
#include <vector>

namespace {

// Writes down the pictures a frame draws, in the order it first draws them.
class PicturesDrawn : public engine::Renderer {
public:
    void beginFrame() override {}
    void drawQuad(engine::Texture& texture, const engine::Quad&, engine::BlendMode) override
    {
        // Empty textures are skipped, and a path already noted is not added again, so the order is
        // that of first drawing.
        if (!texture.isEmpty() && std::find(paths.begin(), paths.end(), texture.path()) == paths.end()) {
            paths.push_back(texture.path());
        }
    }
    void fillCanvas(engine::RGBA) override {}
    void endFrame() override {}
    void forgetTexture(engine::Texture*, void*) override {}

    std::vector<std::string> paths;
};

std::vector<std::string> firstFrameOf(const SceneRow& row, const std::string& assetRoot, unsigned seed)
{
    engine::headless::Harness::Options options;
    options.assetRoot = assetRoot;
    options.seed = seed;
    options.keepEvents = false;
    HeadlessGame game(options);
    game.runner().play(std::string("start ") + row.scene);
    game.harness().frames(1);
    PicturesDrawn drawn;
    engine::Director::getInstance()->drawScene(drawn);
    return drawn.paths;
}

} // namespace

std::string listFirstPictures(const Story& story, const std::string& assetRoot)
{
    constexpr unsigned kSeeds[] = {1, 2, 3, 4, 5};
    std::string list = std::string("# The pictures each scene's first frame draws, which a tap about to lead\n"
                                   "# there prepares ahead. Written by `tumbledale --list-first-pictures > assets/") +
                       scene_ahead::kListPath +
                       "`:\n"
                       "# run it again when what a scene shows first changes (a test says when).\n";
    for (const SceneRow& row : story.scenes) {
        // The first seed's pictures are the candidates, and each further seed can only remove
        // some. If seed 1 draws a, b, c and seed 2 draws a, c, d, then a and c remain: d is never
        // added. The order stays that of seed 1.
        std::vector<std::string> always = firstFrameOf(row, assetRoot, kSeeds[0]);
        for (unsigned seed : std::span(kSeeds).subspan(1)) {
            const std::vector<std::string> drawn = firstFrameOf(row, assetRoot, seed);
            std::erase_if(always, [&](const std::string& path) {
                return std::find(drawn.begin(), drawn.end(), path) == drawn.end();
            });
        }
        for (const std::string& path : always) {
            list += std::string(row.scene) + ' ' + path + '\n';
        }
    }
    return list;
}
