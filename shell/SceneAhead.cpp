/*
 * Reads the list of first pictures and has the texture cache prepare those of one scene. The name
 * of the scene prepared is kept in that cache, so prepare can skip repeated requests and giveBack
 * can tell whether there is anything to release.
 */
#include "SceneAhead.h"

#include "SceneChain.h"

#include "engine/AssetReader.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"

namespace scene_ahead {

namespace {

engine::TextureCache& pictures() { return *engine::Director::getInstance()->getTextureCache(); }

// The list is read when it is needed, so that it comes from the asset tree
// in use then; it is a few kilobytes.
std::vector<std::string> firstPicturesOf(const std::string& scene)
{
    const engine::AssetBytes bytes = engine::assets::read(kListPath, engine::AssetKind::List);
    // A list that cannot be read is reported and counts as empty.
    if (!bytes.data) {
        engine::reportAssetProblem(kListPath, bytes.problem);
        return {};
    }
    const std::string text(bytes.data->begin(), bytes.data->end());
    auto list = readList(text);
    const auto found = list.find(scene);
    return found == list.end() ? std::vector<std::string>{} : std::move(found->second);
}

} // namespace

std::map<std::string, std::vector<std::string>> readList(std::string_view text)
{
    std::map<std::string, std::vector<std::string>> list;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline empties the text and so ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const auto space = line.find(' ');
        if (line.empty() || line.front() == '#' || space == std::string_view::npos || space + 1 == line.size()) {
            continue;
        }
        // Only the first space splits: "SpaScene Spa Scene/hand.png" files "Spa Scene/hand.png"
        // under SpaScene. Repeated scenes add to their list in line order.
        list[std::string(line.substr(0, space))].emplace_back(line.substr(space + 1));
    }
    return list;
}

void prepare(const Route& route)
{
    const char* scene = sceneBuiltFirst(route);
    if (scene && pictures().preparedAheadFor() != scene) {
        pictures().prepareAhead(scene, firstPicturesOf(scene));
    }
}

const std::string& prepared() { return pictures().preparedAheadFor(); }

void giveBack()
{
    if (!prepared().empty()) {
        pictures().letGoOfPrepared();
    }
}

} // namespace scene_ahead
