#include "ScriptedHost.h"

#include "engine/Trace.h"

#include <cstdlib>
#include <stdexcept>

bool ScriptedHost::arrive(const char* method, std::vector<engine::JsonField> details)
{
    std::vector<engine::JsonField> fields{{"call", std::string(method)}};
    if (missing_.contains(method)) {
        fields.push_back({"missing", true});
        engine::trace::emit("host", std::move(fields));
        return false;
    }
    fields.insert(fields.end(), details.begin(), details.end());
    engine::trace::emit("host", std::move(fields));
    return true;
}

void ScriptedHost::showAddBanner() { arrive("showAddBanner"); }

void ScriptedHost::hideAddBanner() { arrive("hideAddBanner"); }

void ScriptedHost::showExitDialogue() { arrive("showExitDialogue"); }

void ScriptedHost::openURL(const std::string& address) { arrive("openURL", {{"arg", address}}); }

void ScriptedHost::requestNewInterstitial() { arrive("requestNewInterstitial"); }

void ScriptedHost::showAdmobInterstitial() { arrive("showAdmobInterstitial"); }

std::optional<bool> ScriptedHost::isInterstialClosed()
{
    if (missing_.contains("isInterstialClosed")) {
        arrive("isInterstialClosed");
        return std::nullopt;
    }
    ++closedQuestions_;
    const bool closed = closedAtCall_ > 0 && closedQuestions_ >= closedAtCall_;
    arrive("isInterstialClosed", {{"result", closed}});
    return closed;
}

void ScriptedHost::addCommandTo(engine::headless::ScriptRunner& runner)
{
    runner.addCommand("host", [this](const std::vector<std::string>& words) {
        if (words.size() != 3) {
            throw engine::headless::ScriptError(
                "\"host\" takes 2 arguments: interstitial-closed-at N, or missing NAME");
        }
        try {
            command(words[1], words[2]);
        } catch (const std::invalid_argument& mistake) {
            throw engine::headless::ScriptError(mistake.what());
        }
    });
}

void ScriptedHost::command(const std::string& what, const std::string& argument)
{
    if (what == "interstitial-closed-at") {
        char* end = nullptr;
        const long call = std::strtol(argument.c_str(), &end, 10);
        if (argument.empty() || *end != '\0' || call < 1 || call > 1'000'000'000) {
            throw std::invalid_argument(engine::headless::ScriptRunner::quoted(argument) + " is not a call number from 1");
        }
        interstitialClosedAt(static_cast<int>(call));
    } else if (what == "missing") {
        static const std::set<std::string> methods = {"showAddBanner",          "hideAddBanner",
                                                      "showExitDialogue",       "openURL",
                                                      "requestNewInterstitial", "showAdmobInterstitial",
                                                      "isInterstialClosed"};
        if (!methods.contains(argument)) {
            throw std::invalid_argument(engine::headless::ScriptRunner::quoted(argument) + " is not a host method");
        }
        setMissing(argument);
    } else {
        throw std::invalid_argument("unknown host command " + engine::headless::ScriptRunner::quoted(what));
    }
}
