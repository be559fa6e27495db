#include "HeadlessGame.h"

#include "shell/HostBridge.h"
#include "shell/SceneChain.h"

using engine::headless::Harness;
using engine::headless::ScriptError;

HeadlessGame::HeadlessGame(const Harness::Options& options)
    : harness_(options), runner_(harness_, [this](const std::optional<std::string>& scene) {
          if (scene) {
              SceneFactory make = sceneFactoryOf(*scene);
              if (!make) {
                  throw ScriptError("there is no scene called " + engine::headless::ScriptRunner::quoted(*scene));
              }
              application_ = std::make_unique<GameApplication>(make);
          } else {
              application_ = std::make_unique<GameApplication>();
          }
          application_->initGLContextAttrs();
          application_->applicationDidFinishLaunching();
      })
{
    host_bridge::install(&host_);
    host_.addCommandTo(runner_);
}

HeadlessGame::~HeadlessGame() { host_bridge::install(nullptr); }
