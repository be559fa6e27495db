#pragma once

#include "shell/ActivityScene.h"
#include "shell/ScriptedHost.h"

#include "engine/Director.h"
#include "engine/headless/Harness.h"

#include <gtest/gtest.h>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// The real game on its real assets, headless, with a scripted host.
class GameTest : public ::testing::Test {
protected:
    GameTest();
    ~GameTest() override;

    // Runs a scene as the first scene: the one the factory makes.
    void start(engine::Scene* (*createScene)());
    // Runs the normal launch: the title screen first.
    void launch();

    // The class of the scene that runs now.
    std::string runningScene() const;
    // The layer of the running scene, as its own class.
    template <class Layer>
    Layer* layer() const
    {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene && !scene->getChildren().empty() ? dynamic_cast<Layer*>(scene->getChildren().front()) : nullptr;
    }

    // The names of the host methods called, in order.
    std::vector<std::string> hostCalls() const;
    // The scenes that started running, in order.
    std::vector<std::string> scenesRun() const;
    std::vector<engine::TraceEvent> assetProblems() const { return harness->eventsNamed("asset"); }

    // Public, so that tables of cases can play and look too.
public:
    // The sound of a button's tap, the game's own.
    static constexpr const char* kTapSound = ActivityScene::kTapSound;

    // A node's box in canvas coordinates.
    static engine::Rect canvasBox(const engine::Node* node);
    // A node's position in canvas points; tools are held there.
    static engine::Vec2 at(const engine::Node* node);
    // The middle of a node's box in canvas points.
    static engine::Vec2 centre(const engine::Node* node);
    // What can be seen of every node under `root`, one line a node, and its
    // tag: equal twice, nothing of it changed or moved between.
    static std::string stateOf(engine::Node* root);
    // The same with the number of actions each node runs: equal twice, no
    // action started or ended between either. A scene that is left ends its
    // actions, so only stateOf stays the same across its leaving.
    static std::string stateAndActionsOf(engine::Node* root);
    // A tap at the centre of the node's box.
    void tapOn(const engine::Node* node);
    // A finger goes down, moves or lifts at a canvas point; one frame runs.
    void down(engine::Vec2 point, int id = 0);
    void move(engine::Vec2 point, int id = 0);
    void up(engine::Vec2 point, int id = 0);
    void wait(double seconds) { harness->seconds(seconds); }
    // The frame the game has reached, counted from its start (60 a second),
    // and a run on to a later one.
    std::int64_t now() const { return harness->director().getFrame(); }
    void runTo(std::int64_t frame) { harness->frames(static_cast<int>(frame - now())); }

    // The first node showing that picture.
    engine::Node* picture(const std::string& image) const { return harness->findByImage(image); }
    // Every node showing that picture, in the order they are found.
    std::vector<engine::Node*> allShowing(const std::string& image) const;
    // The sprite showing one of the sheet frames `prefix`1.png, `prefix`2.png, ...
    engine::Node* sheetSprite(const std::string& prefix) const;
    // How many times the effect from that file was started.
    std::size_t played(const std::string& sound) const;
    // How many of those starts were sent on to be heard: an effect started
    // again in the same frame is heard once.
    std::size_t heard(const std::string& sound) const;
    // The id of the last effect started from that file; 0 if none.
    unsigned lastId(const std::string& sound) const;
    // Whether the last effect started from that file loops now.
    bool looping(const std::string& sound) const;
    // The effects started so far, each with the frame it started in.
    std::vector<std::pair<std::int64_t, std::string>> timedSounds() const;
    // How many times the game logged that line.
    std::size_t logged(const std::string& line) const;
    // The frame's next and back buttons: the menu items showing the frame's
    // arrow, turned by 0 and by 180. A level's own buttons show other pictures.
    engine::Node* nextButton() const;
    engine::Node* backButton() const;
    // The one scene change since the events were last cleared is a 0.5 s
    // fade to `scene`, as the frame's next and back make.
    void expectOneFadeTo(const std::string& scene) const;

protected:
    ScriptedHost host;
    std::unique_ptr<engine::headless::Harness> harness;
};

} // namespace testing_support
