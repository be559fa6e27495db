#pragma once

#include "shell/Host.h"

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

#include <array>
#include <functional>
#include <set>
#include <string>

// The host activity, played by the desktop itself: a banner strip along the
// top edge, a full-screen advertisement, labelled as one, with a big close
// button, the exit dialogue (leave or stay, in pictures), and store links
// that open in the browser only once a grown-up has answered the gate: a sum
// of two numbers from 5 to 9, its two-digit answer keyed in on a number pad;
// a wrong digit closes it, so that a child tapping at random opens the store
// about one time in 120. Its overlays lie above the game and take every touch
// while they are open.
class DesktopHost : public Host {
public:
    // Picks a whole number from `low` to `high`, both included.
    using Pick = std::function<int(int low, int high)>;

    // Without ads, the advertising methods are missing, as on a host that
    // has none. `quit` leaves the game; `openInBrowser` opens a web address;
    // `pick` chooses the gate's sums (the engine's random numbers unless given).
    DesktopHost(bool ads, std::function<void()> quit, std::function<void(const std::string&)> openInBrowser,
                Pick pick = {});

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
    // Whether an overlay lies over the game (the banner does not count).
    bool coversTheGame() const { return topOverlay() != Overlay::None; }
    // Whether the advertisement is shown: the game is then in the
    // background under it, as on a phone. (The exit dialogue and the gate
    // are the host's dialogues: the game runs on beneath them.)
    bool showsTheInterstitial() const { return interstitial_->isVisible(); }

    static constexpr double kInterstitialDelay = 1.0;

private:
    enum class Overlay { None, Interstitial, ExitDialogue, Gate };

    Overlay topOverlay() const;
    engine::Sprite* picture(const std::string& path, engine::Vec2 position, bool shown,
                            engine::Node* parent = nullptr);
    // A picture that takes touches, hidden at first, over `size` whatever its picture.
    engine::Sprite* button(const std::string& path, engine::Vec2 position, engine::Size size);
    void addGate();
    void askASum();
    void showGate(bool shown);
    void keyed(int digit);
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
    engine::Sprite* interstitialLabel_ = nullptr;
    engine::Sprite* gate_ = nullptr;
    engine::Sprite* gateClose_ = nullptr;
    // The sum as written: first number, plus, second number, equals, and the
    // answer's two digits, question marks until they are keyed in.
    std::array<engine::Sprite*, 6> sum_{};
    // The number pad's keys, by their digit.
    std::array<engine::Sprite*, 10> keys_{};
    std::string rightAnswer_;
    std::string keyedIn_;
    Pick pick_;

    // The interstitial: asked for, ready after a second, shown once, closed.
    bool interstitialRequested_ = false;
    double interstitialAge_ = 0;
    bool interstitialShown_ = false;
    bool interstitialClosed_ = false;

    std::string pendingAddress_;
    std::set<int> fingersOnOverlays_;
};
