#pragma once

#include "engine/Color.h"
#include "engine/Geometry.h"

#include <optional>

// What differs from scene to scene in the common frame: the banner call,
// the touch listener, the celebration and the back button's place. The
// defaults are a level's: the banner hidden, all four touch call-backs, and
// the stopped star burst at the centre, white to blue.

enum class BannerCall { Show, Hide, None };

enum class TouchCallbacks {
    All,
    // Began, moved and ended only.
    NoCancel,
};

enum class Celebration {
    None,
    // "particals/cloth_stars.plist", stopped until a success restarts it.
    StoppedBurst,
    // A firework from its own file at the centre, running unseen until a
    // success resets it and shows it.
    HiddenFirework,
};

struct FrameValues {
    BannerCall banner = BannerCall::Hide;
    TouchCallbacks touches = TouchCallbacks::All;
    bool swallowTouches = false;
    // The loading screen enables the keypad only at the end of its build.
    bool keypadAtEndOfBuild = false;
    Celebration celebration = Celebration::StoppedBurst;
    engine::Vec2 burstPosition{480, 320};
    engine::Color3B burstEndColour = engine::Color3B::blue();
    const char* fireworkFile = nullptr;
    std::optional<engine::Vec2> backButtonPosition = std::nullopt;
};
