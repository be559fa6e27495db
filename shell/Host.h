#pragma once

#include <optional>
#include <string>

// The activity that hosts the game: advertising, the exit dialogue and the
// browser. Scenes reach it only through these seven calls. A host method
// that cannot be found makes its call do nothing.
class Host {
public:
    virtual ~Host() = default;

    virtual void showAddBanner() = 0;
    virtual void hideAddBanner() = 0;
    virtual void showExitDialogue() = 0;
    virtual void openURL(const std::string& address) = 0;
    virtual void requestNewInterstitial() = 0;
    virtual void showAdmobInterstitial() = 0;
    // The host's answer, or nothing when the method could not be found (the
    // caller then keeps the answer it had before).
    virtual std::optional<bool> isInterstialClosed() = 0;
};
