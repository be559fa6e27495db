#pragma once

#include "Host.h"

#include <jni.h>

#include <optional>
#include <string>

// The Android activity reached through its static Java methods: the host
// activity class serves advertising and the exit dialogue, the engine's
// activity base class opens addresses. Every call looks its class and method
// up afresh on the calling thread, so a host without a method, or a thread
// the virtual machine does not know, makes that call do nothing; no Java
// exception is ever left pending for the game.
class JniHost : public Host {
public:
    // Class names in JNI form, with slashes.
    static constexpr const char* defaultHostActivityClass = "org/tumbledale/game/AppActivity";
    static constexpr const char* defaultEngineActivityClass = "org/tumbledale/engine/EngineActivity";

    explicit JniHost(JavaVM* vm, std::string hostActivityClass = defaultHostActivityClass,
                     std::string engineActivityClass = defaultEngineActivityClass);

    void showAddBanner() override;
    void hideAddBanner() override;
    void showExitDialogue() override;
    void openURL(const std::string& address) override;
    void requestNewInterstitial() override;
    void showAdmobInterstitial() override;
    std::optional<bool> isInterstialClosed() override;

private:
    void callHostActivity(const char* method);

    JavaVM* vm;
    std::string hostActivityClass;
    std::string engineActivityClass;
};
