#include "DesktopHost.h"

#include "engine/Log.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr Vec2 kCentre{480, 320};
// The hand-hold circle drawn on the gate's card, on the canvas.
constexpr Vec2 kGateSpot{610, 320};
constexpr float kGateSpotRadius = 90;

bool onGateSpot(Vec2 point) { return (point - kGateSpot).length() <= kGateSpotRadius; }

// Only web addresses leave the game, and nothing that could be read as
// more than one.
bool isWebAddress(const std::string& address)
{
    const bool web = address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0;
    return web && std::none_of(address.begin(), address.end(),
                               [](unsigned char c) { return c <= ' ' || c == 0x7f || c == '"' || c == '\\'; });
}

} // namespace

DesktopHost::DesktopHost(bool ads, std::function<void()> quit, std::function<void(const std::string&)> openInBrowser)
    : ads_(ads), quit_(std::move(quit)), openInBrowser_(std::move(openInBrowser)), root_(Node::create())
{
    banner_ = picture("desktop/banner.png", {480, 640 - 25}, false);
    interstitial_ = picture("desktop/interstitial.png", kCentre, false);
    interstitialClose_ = picture("desktop/close.png", {890, 570}, false);
    dialogue_ = picture("desktop/dialog.png", kCentre, false);
    leave_ = picture("desktop/leave.png", {370, 300}, false);
    stay_ = picture("desktop/stay.png", {590, 300}, false);
    gate_ = picture("desktop/gate.png", kCentre, false);
    gateProgress_ = picture("desktop/gate-progress.png", kGateSpot, false);
    gateClose_ = picture("desktop/close.png", {770, 460}, false);
}

Sprite* DesktopHost::picture(const char* path, Vec2 position, bool shown)
{
    Sprite* sprite = Sprite::create(path);
    sprite->setPosition(position);
    sprite->setVisible(shown);
    root_->addChild(sprite);
    return sprite;
}

void DesktopHost::showAddBanner()
{
    if (ads_) {
        banner_->setVisible(true);
    }
}

void DesktopHost::hideAddBanner()
{
    if (ads_) {
        banner_->setVisible(false);
    }
}

void DesktopHost::showExitDialogue()
{
    for (Sprite* part : {dialogue_, leave_, stay_}) {
        part->setVisible(true);
    }
}

void DesktopHost::openURL(const std::string& address)
{
    if (!isWebAddress(address)) {
        log("not opening \"%s\": only http and https addresses are opened", address.c_str());
        return;
    }
    pendingAddress_ = address;
    held_ = 0;
    holdingFinger_ = -1;
    for (Sprite* part : {gate_, gateClose_}) {
        part->setVisible(true);
    }
}

void DesktopHost::requestNewInterstitial()
{
    if (ads_) {
        interstitialRequested_ = true;
        interstitialAge_ = 0;
        interstitialShown_ = false;
        interstitialClosed_ = false;
    }
}

void DesktopHost::showAdmobInterstitial()
{
    // Asked for on every tick of the loading screen; shown once, when ready.
    if (ads_ && interstitialRequested_ && !interstitialShown_ && interstitialAge_ >= kInterstitialDelay) {
        interstitialShown_ = true;
        interstitial_->setVisible(true);
        interstitialClose_->setVisible(true);
    }
}

std::optional<bool> DesktopHost::isInterstialClosed()
{
    if (!ads_) {
        return std::nullopt;
    }
    return interstitialClosed_;
}

void DesktopHost::update(double seconds)
{
    if (interstitialRequested_) {
        interstitialAge_ += seconds;
    }
    if (holdingFinger_ >= 0) {
        held_ += seconds;
        gateProgress_->setVisible(true);
        gateProgress_->setScale(static_cast<float>(std::min(1.0, held_ / kGateHoldSeconds)));
        if (held_ >= kGateHoldSeconds) {
            holdingFinger_ = -1;
            closeTopOverlay();
            openInBrowser_(pendingAddress_);
        }
    }
}

void DesktopHost::draw(Renderer& renderer)
{
    if (topOverlay() != Overlay::None && topOverlay() != Overlay::Interstitial) {
        renderer.fillCanvas({0, 0, 0, 140});
    }
    root_->visit(renderer, AffineTransform::identity());
}

DesktopHost::Overlay DesktopHost::topOverlay() const
{
    if (gate_->isVisible()) return Overlay::Gate;
    if (dialogue_->isVisible()) return Overlay::ExitDialogue;
    if (interstitial_->isVisible()) return Overlay::Interstitial;
    return Overlay::None;
}

bool DesktopHost::closeTopOverlay()
{
    switch (topOverlay()) {
    case Overlay::Gate:
        for (Sprite* part : {gate_, gateProgress_, gateClose_}) {
            part->setVisible(false);
        }
        holdingFinger_ = -1;
        return true;
    case Overlay::ExitDialogue:
        for (Sprite* part : {dialogue_, leave_, stay_}) {
            part->setVisible(false);
        }
        return true;
    case Overlay::Interstitial:
        interstitial_->setVisible(false);
        interstitialClose_->setVisible(false);
        interstitialClosed_ = true;
        return true;
    case Overlay::None:
        break;
    }
    return false;
}

bool DesktopHost::touchBegan(int id, Vec2 point)
{
    const Overlay top = topOverlay();
    if (top == Overlay::None) {
        // The banner is an advertisement: touching it does nothing in the game.
        if (banner_->isVisible() && banner_->getBoundingBox().containsPoint(point)) {
            fingersOnOverlays_.insert(id);
            return true;
        }
        return false;
    }
    fingersOnOverlays_.insert(id);
    if (top == Overlay::Gate && onGateSpot(point)) {
        holdingFinger_ = id;
        held_ = 0;
    }
    return true;
}

bool DesktopHost::touchMoved(int id, Vec2 point)
{
    if (!fingersOnOverlays_.contains(id)) {
        return false;
    }
    if (id == holdingFinger_ && !onGateSpot(point)) {
        holdingFinger_ = -1;
        gateProgress_->setVisible(false);
    }
    return true;
}

bool DesktopHost::touchEnded(int id, Vec2 point)
{
    if (!fingersOnOverlays_.erase(id)) {
        return false;
    }
    if (id == holdingFinger_) {
        holdingFinger_ = -1;
        gateProgress_->setVisible(false);
    }
    tapped(point);
    return true;
}

void DesktopHost::tapped(Vec2 point)
{
    auto on = [point](const Sprite* button) { return button->isVisible() && button->getBoundingBox().containsPoint(point); };
    switch (topOverlay()) {
    case Overlay::Gate:
        if (on(gateClose_)) {
            closeTopOverlay();
        }
        break;
    case Overlay::ExitDialogue:
        if (on(leave_)) {
            quit_();
        } else if (on(stay_)) {
            closeTopOverlay();
        }
        break;
    case Overlay::Interstitial:
        if (on(interstitialClose_)) {
            closeTopOverlay();
        }
        break;
    case Overlay::None:
        break;
    }
}
