/*
 * Holds one fixed row of frame settings for each scene and finds a row by the scene's class name.
 * The table lives as long as the program and is never written to, so callers share its rows by
 * reference and need not copy them. The search runs from the top and compares text. A name without
 * a row is an error that throws, never a set of default values.
 */
#include "FrameTable.h"

#include <array>
#include <stdexcept>

namespace {

using engine::Color3B;
using engine::Vec2;

// The middle of the 960 x 640 canvas: 960 / 2 = 480 and 640 / 2 = 320.
constexpr Vec2 kCentre{480, 320};

// The values are matched to the members of FrameValues by position, so a member added there needs
// its column at the same place here. Rows with StoppedBurst carry a burst position and an end
// colour and have no firework file. Rows with HiddenFirework carry a file and leave position and
// colour at neutral values; these are also the rows that swallow touches. The size must equal the
// number of rows, because a spare row would have a null scene name, which the string comparison in
// frameValuesOf cannot take.
const std::array<FrameValues, 16> kFrames{{
    // scene             banner             touches                  swallow end-keypad celebration                    burst at          end colour           firework file              back button
    {"MainScene",       BannerCall::Show, TouchCallbacks::All,      false, false, Celebration::None,             {},               Color3B::white(),  nullptr,                   std::nullopt},
    {"LoadingScene",    BannerCall::None, TouchCallbacks::All,      false, true,  Celebration::None,             {},               Color3B::white(),  nullptr,                   std::nullopt},
    {"SelectionScene",  BannerCall::Show, TouchCallbacks::NoCancel, false, false, Celebration::None,             {},               Color3B::white(),  nullptr,                   std::nullopt},
    {"SpaScene",        BannerCall::Hide, TouchCallbacks::All,      false, false, Celebration::StoppedBurst,     kCentre,          Color3B::blue(),   nullptr,                   std::nullopt},
    {"IroningScene",    BannerCall::Show, TouchCallbacks::All,      false, false, Celebration::StoppedBurst,     kCentre,          Color3B::blue(),   nullptr,                   Vec2(52.8f, 482)},
    {"DressupScene",    BannerCall::Hide, TouchCallbacks::All,      false, false, Celebration::StoppedBurst,     Vec2(400, 320),   Color3B::blue(),   nullptr,                   std::nullopt},
    {"BreakFastScene",  BannerCall::Hide, TouchCallbacks::All,      false, false, Celebration::StoppedBurst,     kCentre,          Color3B::yellow(), nullptr,                   std::nullopt},
    {"CarWashScene",    BannerCall::Hide, TouchCallbacks::All,      true,  false, Celebration::HiddenFirework,   {},               Color3B::white(),  "camp/fW_Red.plist",       std::nullopt},
    {"GoingForTrip",    BannerCall::Hide, TouchCallbacks::All,      false, false, Celebration::StoppedBurst,     kCentre,          Color3B::blue(),   nullptr,                   std::nullopt},
    {"RoadScene",       BannerCall::Hide, TouchCallbacks::All,      false, false, Celebration::StoppedBurst,     kCentre,          Color3B::blue(),   nullptr,                   std::nullopt},
    {"MusicScene",      BannerCall::Hide, TouchCallbacks::All,      false, false, Celebration::StoppedBurst,     kCentre,          Color3B::blue(),   nullptr,                   std::nullopt},
    {"CampScene",       BannerCall::Hide, TouchCallbacks::All,      true,  false, Celebration::HiddenFirework,   {},               Color3B::white(),  "camp/fW_Red.plist",       std::nullopt},
    {"FireScene",       BannerCall::Hide, TouchCallbacks::All,      true,  false, Celebration::HiddenFirework,   {},               Color3B::white(),  "camp/fW_Red.plist",       std::nullopt},
    {"FishScene",       BannerCall::Hide, TouchCallbacks::All,      true,  false, Celebration::HiddenFirework,   {},               Color3B::white(),  "fishing/fW_Green.plist",  std::nullopt},
    {"FruitScene",      BannerCall::Hide, TouchCallbacks::All,      true,  false, Celebration::HiddenFirework,   {},               Color3B::white(),  "camp/fW_Red.plist",       std::nullopt},
    {"ParachuteScene",  BannerCall::Hide, TouchCallbacks::All,      false, false, Celebration::StoppedBurst,     kCentre,          Color3B::blue(),   nullptr,                   std::nullopt},
}};

} // namespace

const FrameValues& frameValuesOf(const std::string& scene)
{
    for (const FrameValues& row : kFrames) {
        // A string compared with a char pointer compares the characters, and case counts:
        // "BreakFastScene" is found, "BreakfastScene" is not.
        if (scene == row.scene) {
            return row;
        }
    }
    // The result is a reference, so there is no empty value to return for an unknown name.
    throw std::logic_error("no frame values for the scene " + scene);
}
