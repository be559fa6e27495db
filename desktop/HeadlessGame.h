#pragma once

#include "shell/GameApplication.h"
#include "shell/ScriptedHost.h"

#include "engine/headless/Harness.h"
#include "engine/headless/ScriptRunner.h"

#include <memory>

// The game as a headless run plays it: the harness, the scripted host in
// the bridge, and a script runner whose `start` names a scene of the
// registry and whose `host` command reaches the scripted host. Waiting
// children are shown no hand unless the script says `hints on` (`hints off`
// hides them again).
class HeadlessGame {
public:
    explicit HeadlessGame(const engine::headless::Harness::Options& options);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    engine::headless::Harness& harness() { return harness_; }
    engine::headless::ScriptRunner& runner() { return runner_; }

private:
    engine::headless::Harness harness_;
    ScriptedHost host_;
    std::unique_ptr<GameApplication> application_;
    engine::headless::ScriptRunner runner_;
};
