#include "HeadlessGame.h"

#include "shell/HostBridge.h"
#include "shell/SceneChain.h"

#include <stdexcept>

using engine::headless::Harness;
using engine::headless::ScriptError;

HeadlessGame::HeadlessGame(const Harness::Options& options)
    : harness_(options), runner_(harness_, [this](const std::optional<std::string>& scene) {
          if (scene) {
              SceneFactory make = sceneFactoryOf(*scene);
              if (!make) {
                  throw ScriptError("there is no scene called \"" + *scene + "\"");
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
    runner_.addCommand("host", [this](const std::vector<std::string>& words) {
        if (words.size() != 3) {
            throw ScriptError("\"host\" takes 2 arguments: interstitial-closed-at N, or missing NAME");
        }
        try {
            host_.command(words[1], words[2]);
        } catch (const std::invalid_argument& mistake) {
            throw ScriptError(mistake.what());
        }
    });
}

HeadlessGame::~HeadlessGame() { host_bridge::install(nullptr); }
