#pragma once

#include "shell/Host.h"

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

#include <functional>
#include <set>
#include <string>

// The host activity, played by the desktop itself: a banner strip along the
// top edge, a full-screen "advertisement" with a big close button, the exit
// dialogue (leave or stay, in pictures), and store links that open in the
// browser once a grown-up has held the marked spot of a gate for two
// seconds. Its overlays lie above the game and take the touches that land
// on them.
class DesktopHost : public Host {
public:
    // Without ads, the advertising methods are missing, as on a host that
    // has none. `quit` leaves the game; `openInBrowser` opens a web address.
    DesktopHost(bool ads, std::function<void()> quit, std::function<void(const std::string&)> openInBrowser);

    void showAddBanner() override;
    void hideAddBanner() override;
    void showExitDialogue() override;
    void openURL(const std::string& address) override;
    void requestNewInterstitial() override;
    void showAdmobInterstitial() override;
    std::optional<bool> isInterstialClosed() override;

    // The desktop loop calls these.
    void update(double seconds);
    void draw(engine::Renderer& renderer);
    // Touches in canvas points. True when an overlay takes the touch (the
    // game then never hears of it).
    bool touchBegan(int id, engine::Vec2 point);
    bool touchMoved(int id, engine::Vec2 point);
    bool touchEnded(int id, engine::Vec2 point);
    // The back key closes the topmost overlay; false when none was open.
    bool closeTopOverlay();

    static constexpr double kInterstitialDelay = 1.0;
    static constexpr double kGateHoldSeconds = 2.0;

private:
    enum class Overlay { None, Interstitial, ExitDialogue, Gate };
    Overlay topOverlay() const;
    engine::Sprite* picture(const char* path, engine::Vec2 position, bool shown);
    void tapped(engine::Vec2 point);

    bool ads_;
    std::function<void()> quit_;
    std::function<void(const std::string&)> openInBrowser_;
    engine::RefPtr<engine::Node> root_;
    engine::Sprite* banner_ = nullptr;
    engine::Sprite* interstitial_ = nullptr;
    engine::Sprite* interstitialClose_ = nullptr;
    engine::Sprite* dialogue_ = nullptr;
    engine::Sprite* leave_ = nullptr;
    engine::Sprite* stay_ = nullptr;
    engine::Sprite* gate_ = nullptr;
    engine::Sprite* gateProgress_ = nullptr;
    engine::Sprite* gateClose_ = nullptr;

    // The interstitial: asked for, ready after a second, shown once, closed.
    bool interstitialRequested_ = false;
    double interstitialAge_ = 0;
    bool interstitialShown_ = false;
    bool interstitialClosed_ = false;

    std::string pendingAddress_;
    int holdingFinger_ = -1;
    double held_ = 0;
    std::set<int> fingersOnOverlays_;
};
