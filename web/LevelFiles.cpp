#include "LevelFiles.h"

#include "shell/SceneFiles.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"

#include <emscripten.h>
#include <array>
#include <functional>
#include <string>

namespace {

// The scenes whose files come first (first-screens.txt lists the files).
constexpr std::array<const char*, 3> kFirstScreens{"MainScene", "LoadingScene", "SelectionScene"};

bool arrived = false;
// The last level asked for while the files were coming, and the scene that
// asked: a later ask replaces an earlier one, as a later tap would, and a
// scene that has gone meanwhile (the exit dialogue leaves for the title)
// asks for nothing any more.
std::function<void()> waiting;
// (held, so that no later scene can take its place in memory: a scene that
// goes is stopped and cleaned up all the same, only its memory waits)
engine::RefPtr<engine::Scene> askedFrom;

EM_JS(void, showLevelsComing, (), { Module["levelFiles"].waitFor(); });

bool readyOrLater(const std::string& scene, std::function<void()> handOver)
{
    if (arrived) {
        return true;
    }
    for (const char* first : kFirstScreens) {
        if (scene == first) {
            return true;
        }
    }
    if (!waiting) {
        showLevelsComing();
    }
    waiting = std::move(handOver);
    askedFrom = engine::RefPtr<engine::Scene>(engine::Director::getInstance()->getRunningScene());
    return false;
}

} // namespace

namespace level_files {

void install() { scene_files::setGate(readyOrLater); }

} // namespace level_files

extern "C" EMSCRIPTEN_KEEPALIVE void levelFilesArrived()
{
    arrived = true;
    std::function<void()> handOver = std::move(waiting);
    waiting = nullptr;
    const bool stillThere = engine::Director::getInstance()->getRunningScene() == askedFrom.get();
    askedFrom = {};
    if (handOver && stillThere) {
        handOver();
    }
}
