#include "HeadlessGame.h"

#include "shell/HostBridge.h"
#include "story/Story.h"

using engine::headless::Harness;
using engine::headless::ScriptError;

HeadlessGame::HeadlessGame(const Harness::Options& options)
    : harness_(options), runner_(harness_, [this](const std::optional<std::string>& scene) {
          if (scene) {
              const SceneRow* row = schoolTrip().find(*scene);
              if (!row) {
                  throw ScriptError("there is no scene called \"" + *scene + "\"");
              }
              application_ = std::make_unique<GameApplication>(schoolTrip(), row->make);
          } else {
              application_ = std::make_unique<GameApplication>(schoolTrip());
          }
          application_->initGLContextAttrs();
          application_->applicationDidFinishLaunching();
      })
{
    host_bridge::install(&host_);
    host_.addCommandTo(runner_);
}

HeadlessGame::~HeadlessGame() { host_bridge::install(nullptr); }
