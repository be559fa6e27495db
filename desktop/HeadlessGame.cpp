/*
 * Sets up a headless game by giving the script runner a way to start the application, installing
 * the scripted host in the bridge and adding the script commands. Each start builds a new
 * GameApplication and launches it, at the named scene or at the story's own beginning.
 */
#include "HeadlessGame.h"

#include "shell/HostBridge.h"
#include "shell/WaitingHint.h"
#include "story/Story.h"

using engine::headless::Harness;
using engine::headless::ScriptError;

HeadlessGame::HeadlessGame(const Harness::Options& options)
    : harness_(options), runner_(harness_, [this](const std::optional<std::string>& scene) {
          if (scene) {
              const SceneRow* row = schoolTrip().find(*scene);
              // An unknown name is refused before application_ is touched, so the running game
              // stays.
              if (!row) {
                  throw ScriptError("there is no scene called " + engine::headless::ScriptRunner::quoted(*scene));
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
    // A script's frames stay as they were written unless it asks for hints.
    WaitingHint::switchOn(false);
    runner_.addCommand("hints", [](const std::vector<std::string>& words) {
        if (words.size() != 2 || (words[1] != "on" && words[1] != "off")) {
            throw ScriptError("\"hints\" takes on or off");
        }
        WaitingHint::switchOn(words[1] == "on");
    });
}

// The bridge points at the member host_, so it is cleared before that member is destroyed.
HeadlessGame::~HeadlessGame() { host_bridge::install(nullptr); }
