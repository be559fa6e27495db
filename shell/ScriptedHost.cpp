/*
 * Plays the host's part from counters that a script sets. Each call goes through arrive, which
 * traces it and tells whether the method exists; calls to a missing method leave the counters
 * alone. The script's commands name the call at which an advertisement appears or counts as
 * closed, and showing or closing one drives the application's background and foreground handlers.
 */
#include "ScriptedHost.h"

#include "engine/Application.h"
#include "engine/Trace.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace {

// A call number of a `host` command, from 1.
int callNumber(const std::string& argument)
{
    char* end = nullptr;
    const long call = std::strtol(argument.c_str(), &end, 10);
    // Nothing may follow the number: "3x" is refused. The upper limit keeps the cast to int in
    // range, also for input that strtol clamps to the largest long.
    if (argument.empty() || *end != '\0' || call < 1 || call > 1'000'000'000) {
        throw std::invalid_argument(engine::headless::ScriptRunner::quoted(argument) + " is not a call number from 1");
    }
    return static_cast<int>(call);
}

} // namespace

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

void ScriptedHost::showAdmobInterstitial()
{
    if (!arrive("showAdmobInterstitial")) {
        return;
    }
    ++showCalls_;
    // Shown once, over the game, as an activity of its own: the game's frame
    // loop stops until it is closed.
    if (showCalls_ == shownAtCall_) {
        // Equality shows it once: with shownAtCall_ at 2 the second call matches and the third
        // does not. At 0 none matches, since the count is at least 1 here.
        showing_ = true;
        if (engine::Application* application = engine::Application::getInstance()) {
            application->applicationDidEnterBackground();
        }
    }
}

void ScriptedHost::closeInterstitial()
{
    if (!showing_) {
        return;
    }
    showing_ = false;
    const int nextQuestion = closedQuestions_ + 1;
    // From the next question on the answer is true, unless the script set an earlier point. After
    // 3 questions, a closedAtCall_ of 10 becomes 4, while 2 stays 2.
    closedAtCall_ = closedAtCall_ > 0 ? std::min(closedAtCall_, nextQuestion) : nextQuestion;
    if (engine::Application* application = engine::Application::getInstance()) {
        application->applicationWillEnterForeground();
    }
}

std::optional<bool> ScriptedHost::isInterstialClosed()
{
    // Tested before counting, so a missing method does not use up a question.
    if (missing_.contains("isInterstialClosed")) {
        arrive("isInterstialClosed");
        return std::nullopt;
    }
    ++closedQuestions_;
    // With closedAtCall_ at 3 the answers run false, false, true and stay true; at 0 they are all
    // false.
    const bool closed = closedAtCall_ > 0 && closedQuestions_ >= closedAtCall_;
    arrive("isInterstialClosed", {{"result", closed}});
    return closed;
}

void ScriptedHost::addCommandTo(engine::headless::ScriptRunner& runner)
{
    // The command holds this host by pointer, so the host must live as long as the runner can call
    // it.
    runner.addCommand("host", [this](const std::vector<std::string>& words) {
        try {
            command(words);
        } catch (const std::invalid_argument& mistake) {
            throw engine::headless::ScriptError(mistake.what());
        }
    });
}

void ScriptedHost::command(const std::vector<std::string>& words)
{
    const std::string what = words.size() > 1 ? words[1] : "";
    // words[0] is the command's own name, so closing takes two words and the others three.
    if (what == "interstitial-close" ? words.size() != 2 : words.size() != 3) {
        throw std::invalid_argument("\"host\" takes interstitial-closed-at N, interstitial-shown-at N, "
                                    "interstitial-close, or missing NAME");
    }
    if (what == "interstitial-closed-at") {
        interstitialClosedAt(callNumber(words[2]));
    } else if (what == "interstitial-shown-at") {
        interstitialShownAt(callNumber(words[2]));
    } else if (what == "interstitial-close") {
        closeInterstitial();
    } else if (what == "missing") {
        static const std::set<std::string> methods = {"showAddBanner",          "hideAddBanner",
                                                      "showExitDialogue",       "openURL",
                                                      "requestNewInterstitial", "showAdmobInterstitial",
                                                      "isInterstialClosed"};
        if (!methods.contains(words[2])) {
            throw std::invalid_argument(engine::headless::ScriptRunner::quoted(words[2]) + " is not a host method");
        }
        setMissing(words[2]);
    } else {
        throw std::invalid_argument("unknown host command " + engine::headless::ScriptRunner::quoted(what));
    }
}
