#pragma once

#include "desktop/DesktopHost.h"

// The host in a browser page: the desktop host's banner, advertisement,
// exit dialogue and grown-ups' gate, drawn over the canvas. A page cannot
// close itself, so leaving returns to the title; store links open in a new
// tab. Every call is written into the trace, as the scripted host does, so
// that the page's console shows what the game asked of its host.
class WebHost : public DesktopHost {
public:
    explicit WebHost(bool ads);

    void showAddBanner() override;
    void hideAddBanner() override;
    void showExitDialogue() override;
    void openURL(const std::string& address) override;
    void requestNewInterstitial() override;
    void showAdmobInterstitial() override;
    std::optional<bool> isInterstialClosed() override;
};
