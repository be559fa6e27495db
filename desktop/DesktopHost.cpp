#include "DesktopHost.h"

#include "shell/BannerStrip.h"

#include "engine/Log.h"
#include "engine/Random.h"

using namespace engine;

namespace {

constexpr Vec2 kCentre{480, 320};
constexpr Rect kBannerStrip = banner_strip::on({960, 640});
// The gate's card: the sum written across the band at its top right, the
// answer in the slot at the band's end, the number pad below (1 to 5, then
// 6 to 9 and 0), the close button on its top-right corner.
constexpr float kSumY = 473;
constexpr std::array<float, 6> kSumX{400, 470, 540, 610, 700, 770};
constexpr std::array<float, 5> kKeyX{368, 476, 584, 692, 800};
constexpr std::array<float, 2> kKeyY{330, 210};
constexpr float kKeyDigitScale = 0.8f;
constexpr Vec2 kGateClose{870, 530};
// The sizes the buttons are drawn at, which they answer touches over even
// when their pictures cannot be made.
constexpr Size kCloseSize{100, 100};
constexpr Size kChoiceSize{140, 140};
constexpr Size kKeySize{96, 96};
// Two numbers from 5 to 9: their sum, 10 to 18, is out of a small child's
// reach, and takes two keys.
constexpr int kSmallest = 5;
constexpr int kLargest = 9;

std::string digitPicture(int digit) { return "desktop/digits/" + std::to_string(digit) + ".png"; }

} // namespace

DesktopHost::DesktopHost(bool ads, std::function<void()> quit, std::function<void(const std::string&)> openInBrowser,
                         Pick pick)
    : ads_(ads), quit_(std::move(quit)), openInBrowser_(std::move(openInBrowser)), root_(Node::create()),
      pick_(pick ? std::move(pick) : Pick(&engine::random))
{
    banner_ = button("desktop/banner.png", {kBannerStrip.getMidX(), kBannerStrip.getMidY()}, kBannerStrip.size);
    interstitial_ = picture("desktop/interstitial.png", kCentre, false);
    interstitialLabel_ = picture("desktop/interstitial-label.png", {172, 608}, false);
    interstitialClose_ = button("desktop/close.png", {890, 570}, kCloseSize);
    dialogue_ = picture("desktop/dialog.png", kCentre, false);
    leave_ = button("desktop/leave.png", {370, 300}, kChoiceSize);
    stay_ = button("desktop/stay.png", {590, 300}, kChoiceSize);
    addGate();
}

void DesktopHost::addGate()
{
    gate_ = picture("desktop/gate.png", kCentre, false);
    const std::array<std::string, 6> glyphs{digitPicture(kSmallest),       "desktop/digits/plus.png",
                                            digitPicture(kSmallest),       "desktop/digits/equals.png",
                                            "desktop/digits/question.png", "desktop/digits/question.png"};
    for (std::size_t i = 0; i < sum_.size(); ++i) {
        sum_[i] = picture(glyphs[i], gate_->convertToNodeSpace({kSumX[i], kSumY}), true, gate_);
    }
    for (int digit = 0; digit < 10; ++digit) {
        // 1 to 5 along the top row, 6 to 9 and then 0 along the bottom one.
        const int place = (digit + 9) % 10;
        Sprite* key = button("desktop/key.png", {kKeyX[place % 5], kKeyY[place / 5]}, kKeySize);
        const Size size = key->getContentSize();
        picture(digitPicture(digit), {size.width / 2, size.height / 2}, true, key)->setScale(kKeyDigitScale);
        keys_[digit] = key;
    }
    gateClose_ = button("desktop/close.png", kGateClose, kCloseSize);
}

Sprite* DesktopHost::picture(const std::string& path, Vec2 position, bool shown, Node* parent)
{
    Sprite* sprite = Sprite::create(path);
    sprite->setPosition(position);
    sprite->setVisible(shown);
    (parent ? parent : root_.get())->addChild(sprite);
    return sprite;
}

Sprite* DesktopHost::button(const std::string& path, Vec2 position, Size size)
{
    Sprite* sprite = picture(path, position, false);
    // A button whose picture is missing is still there to be tapped: an
    // advertisement that cannot be closed would hold the child for good.
    if (sprite->getContentSize() == Size()) {
        sprite->setContentSize(size);
    }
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

// Nothing opens yet: the address waits until answered sees the right sum. A second request
// replaces both the address and the sum.
void DesktopHost::openURL(const std::string& address)
{
    // The bridge lets only web addresses through to any host.
    pendingAddress_ = address;
    askASum();
    showGate(true);
}

void DesktopHost::askASum()
{
    const int first = pick_(kSmallest, kLargest);
    const int second = pick_(kSmallest, kLargest);
    rightAnswer_ = std::to_string(first + second);
    keyedIn_.clear();
    sum_[0]->setTexture(digitPicture(first));
    sum_[2]->setTexture(digitPicture(second));
    sum_[4]->setTexture("desktop/digits/question.png");
    sum_[5]->setTexture("desktop/digits/question.png");
}

void DesktopHost::showGate(bool shown)
{
    gate_->setVisible(shown);
    gateClose_->setVisible(shown);
    for (Sprite* key : keys_) {
        key->setVisible(shown);
    }
}

void DesktopHost::keyed(int digit)
{
    // A wrong digit closes the gate at once: no second guess.
    if (rightAnswer_[keyedIn_.size()] != static_cast<char>('0' + digit)) {
        showGate(false);
        return;
    }
    sum_[4 + keyedIn_.size()]->setTexture(digitPicture(digit));
    keyedIn_ += static_cast<char>('0' + digit);
    if (keyedIn_ == rightAnswer_) {
        showGate(false);
        openInBrowser_(pendingAddress_);
    }
}

// A new request starts the wait again and lets the advertisement appear once more after an earlier
// showing.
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
        for (Sprite* part : {interstitial_, interstitialLabel_, interstitialClose_}) {
            part->setVisible(true);
        }
    }
}

// No value means there are no advertisements at all, which is different from false: one that has
// not been closed yet.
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
}

void DesktopHost::draw(Renderer& renderer)
{
    // The game behind is dimmed for the gate and the exit dialogue; the banner does not count as
    // an overlay.
    if (topOverlay() != Overlay::None && topOverlay() != Overlay::Interstitial) {
        renderer.fillCanvas({0, 0, 0, 140});
    }
    root_->visit(renderer, AffineTransform::identity());
}

// The order of these checks decides which overlay gets the touches and closes first when several
// are open.
DesktopHost::Overlay DesktopHost::topOverlay() const
{
    if (gate_->isVisible()) return Overlay::Gate;
    if (dialogue_->isVisible()) return Overlay::ExitDialogue;
    if (interstitial_->isVisible()) return Overlay::Interstitial;
    return Overlay::None;
}

// Closes one overlay per call; false tells the caller that none was open.
bool DesktopHost::closeTopOverlay()
{
    switch (topOverlay()) {
    case Overlay::Gate:
        showGate(false);
        return true;
    case Overlay::ExitDialogue:
        for (Sprite* part : {dialogue_, leave_, stay_}) {
            part->setVisible(false);
        }
        return true;
    case Overlay::Interstitial:
        for (Sprite* part : {interstitial_, interstitialLabel_, interstitialClose_}) {
            part->setVisible(false);
        }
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
        if (banner_->isVisible() && kBannerStrip.containsPoint(point)) {
            fingersOnOverlays_.insert(id);
            return true;
        }
        return false;
    }
    fingersOnOverlays_.insert(id);
    return true;
}

bool DesktopHost::touchMoved(int id, Vec2 point)
{
    return fingersOnOverlays_.contains(id);
}

bool DesktopHost::touchEnded(int id, Vec2 point)
{
    // A finger that went down before the overlay opened is not in the set, so lifting it presses
    // nothing here.
    if (!fingersOnOverlays_.erase(id)) {
        return false;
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
        for (int digit = 0; digit < 10; ++digit) {
            if (on(keys_[digit])) {
                keyed(digit);
            }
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
