#pragma once

#include "TempAssets.h"

#include "engine/headless/Harness.h"
#include "engine/Layer.h"

#include <gtest/gtest.h>
#include <memory>

namespace testing_support {

// A fresh engine for each test, on a temporary asset tree, with a running
// scene whose layer the test builds on.
class EngineTest : public ::testing::Test {
protected:
    EngineTest()
    {
        engine::headless::Harness::Options options;
        options.assetRoot = assets.root();
        harness = std::make_unique<engine::headless::Harness>(options);
    }

    // Runs an empty scene; returns its layer.
    engine::Layer* runEmptyScene()
    {
        engine::Scene* scene = engine::Scene::create();
        engine::Layer* layer = engine::Layer::create();
        scene->addChild(layer);
        harness->run(scene);
        return layer;
    }

    TempAssets assets;
    std::unique_ptr<engine::headless::Harness> harness;
};

} // namespace testing_support
