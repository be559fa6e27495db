#pragma once

#include "Host.h"

#include "engine/Json.h"
#include "engine/headless/ScriptRunner.h"

#include <set>
#include <string>
#include <vector>

// The host of headless runs and tests. It shows nothing; it answers as the
// script says and reports every call in the trace, including the ones
// whose method it pretends is missing. No advertisement shows unless the
// script says so: then the game goes to the background under it, as on a
// phone, until the script closes it.
class ScriptedHost : public Host {
public:
    void showAddBanner() override;
    void hideAddBanner() override;
    void showExitDialogue() override;
    void openURL(const std::string& address) override;
    void requestNewInterstitial() override;
    void showAdmobInterstitial() override;
    std::optional<bool> isInterstialClosed() override;

    // The Nth answer of "isInterstialClosed", and every later one, is true.
    void interstitialClosedAt(int call) { closedAtCall_ = call; }
    // The Nth call of "showAdmobInterstitial" shows the advertisement: the
    // application goes to the background (its frames and timers stop).
    void interstitialShownAt(int call) { shownAtCall_ = call; }
    // The advertisement shown is closed: the application comes back to the
    // foreground, and every later "isInterstialClosed" answers true.
    void closeInterstitial();
    // The lookup of this method fails from now on.
    void setMissing(const std::string& method) { missing_.insert(method); }
    // Gives the runner's scripts the `host` command, "host
    // interstitial-closed-at N", "host interstitial-shown-at N", "host
    // interstitial-close" or "host missing NAME", answered by this host.
    void addCommandTo(engine::headless::ScriptRunner& runner);

private:
    void command(const std::vector<std::string>& words);
    // Traces the call, with its details unless the method is missing
    // (then returns false).
    bool arrive(const char* method, std::vector<engine::JsonField> details = {});

    std::set<std::string> missing_;
    int closedAtCall_ = 0;
    int closedQuestions_ = 0;
    int shownAtCall_ = 0;
    int showCalls_ = 0;
    bool showing_ = false;
};
