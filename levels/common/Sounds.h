#pragma once

// The effects that more than one level plays, each under one name. A level's
// own sounds stay with the level.

// A piece in its place, a job done, a fruit caught.
inline constexpr const char* kStarSound = "sounds/star02.mp3";
// A piece set down where it belongs.
inline constexpr const char* kPlacedSound = "sounds/place_item_in_suitcase.mp3";
// A tool let go before its job is done, on its way back.
inline constexpr const char* kToolBackSound = "sounds/tool_back_to_place.mp3";
inline constexpr const char* kHammerSound = "sounds/hammer.mp3";
// Loops while the bathroom's shower or the bus yard's pipe sprays.
inline constexpr const char* kShowerSound = "sounds/shower.mp3";
// The praise that ends a level the children play out by themselves: the
// first voice, then the second.
inline constexpr const char* kAmazingSound = "sounds/amazing.wav";
inline constexpr const char* kFabulousSound = "sounds/fabulous.wav";
