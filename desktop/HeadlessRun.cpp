#include "HeadlessRun.h"

#include "shell/GameApplication.h"
#include "shell/HostBridge.h"
#include "shell/SceneChain.h"
#include "shell/ScriptedHost.h"

#include "engine/headless/ScriptRunner.h"

#include <fstream>
#include <iostream>
#include <memory>

using engine::headless::Harness;
using engine::headless::ScriptError;
using engine::headless::ScriptRunner;

int runHeadless(const Options& options, const std::string& assets)
{
    std::ifstream scriptFile;
    const bool interactive = options.script == "-";
    if (!interactive) {
        scriptFile.open(options.script);
        if (!scriptFile) {
            std::cerr << "cannot read the script " << options.script << '\n';
            return 2;
        }
    }
    std::ofstream traceFile;
    std::ostream* trace = nullptr;
    if (options.trace == "-") {
        trace = &std::cout;
    } else if (!options.trace.empty()) {
        traceFile.open(options.trace);
        if (!traceFile) {
            std::cerr << "cannot write the trace " << options.trace << '\n';
            return 2;
        }
        trace = &traceFile;
    }

    Harness::Options harnessOptions;
    harnessOptions.assetRoot = assets;
    harnessOptions.seed = options.seed.value_or(1);
    harnessOptions.traceOut = trace;
    harnessOptions.flushEachEvent = trace == &std::cout;
    harnessOptions.shotsDirectory = options.shots;
    Harness harness(harnessOptions);

    ScriptedHost host;
    host_bridge::install(&host);
    std::unique_ptr<GameApplication> application;
    ScriptRunner runner(harness, [&](const std::optional<std::string>& scene) {
        if (scene) {
            SceneFactory make = sceneFactoryOf(*scene);
            if (!make) {
                throw ScriptError("there is no scene called \"" + *scene + "\"");
            }
            application = std::make_unique<GameApplication>(make);
        } else {
            application = std::make_unique<GameApplication>();
        }
        application->initGLContextAttrs();
        application->applicationDidFinishLaunching();
    });
    runner.addCommand("host", [&host](const std::vector<std::string>& words) {
        if (words.size() != 3) {
            throw ScriptError("\"host\" takes 2 arguments: interstitial-closed-at N, or missing NAME");
        }
        try {
            host.command(words[1], words[2]);
        } catch (const std::invalid_argument& mistake) {
            throw ScriptError(mistake.what());
        }
    });

    const bool finished = runner.run(interactive ? std::cin : scriptFile, std::cerr, interactive);
    host_bridge::install(nullptr);
    return finished ? 0 : 1;
}
