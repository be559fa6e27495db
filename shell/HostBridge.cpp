/*
 * Sends the scenes' calls to one current host and remembers the last banner request. The pointer
 * starts at a do-nothing host and returns to it on null, so calls need no null check.
 */
#include "HostBridge.h"

#include "WebAddress.h"

#include "engine/Log.h"

namespace host_bridge {

namespace {

class AbsentHost : public Host {
public:
    void showAddBanner() override {}
    void hideAddBanner() override {}
    void showExitDialogue() override {}
    void openURL(const std::string&) override {}
    void requestNewInterstitial() override {}
    void showAdmobInterstitial() override {}
    std::optional<bool> isInterstialClosed() override { return std::nullopt; }
};

AbsentHost absent;
Host* current = &absent;
bool bannerAskedFor = false;

} // namespace

void install(Host* host)
{
    // The host is not owned here: it must outlive its installation.
    current = host ? host : &absent;
    bannerAskedFor = false;
}

Host& host() { return *current; }

void showAddBanner()
{
    // Set even if the host lacks the method: this records the request, not what shows.
    bannerAskedFor = true;
    current->showAddBanner();
}

void hideAddBanner()
{
    bannerAskedFor = false;
    current->hideAddBanner();
}

bool bannerShown() { return bannerAskedFor; }

void openURL(const std::string& address)
{
    if (!isOpenableWebAddress(address)) {
        engine::log("not opening \"%s\": only http and https addresses with a host are opened", address.c_str());
        return;
    }
    current->openURL(address);
}

} // namespace host_bridge
