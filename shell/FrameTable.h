#pragma once

#include "engine/Color.h"
#include "engine/Geometry.h"

#include <optional>
#include <string>

// What differs from scene to scene in the common frame: the banner call,
// the touch listener, the celebration and the back button's place.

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
    const char* scene;
    BannerCall banner;
    TouchCallbacks touches;
    bool swallowTouches;
    // The loading screen enables the keypad only at the end of its build.
    bool keypadAtEndOfBuild;
    Celebration celebration;
    engine::Vec2 burstPosition;
    engine::Color3B burstEndColour;
    const char* fireworkFile;
    std::optional<engine::Vec2> backButtonPosition;
};

// The row of the scene class of that name.
const FrameValues& frameValuesOf(const std::string& scene);
