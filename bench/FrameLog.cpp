/*
 * Gathers frame times and pixel counts per scene and prints them as a table. The counting mode
 * decides what a frame adds: story frames go to the running scene and, during a hand-over, to the
 * target's worst time as well, while frames from the map touch only the target. The loop number
 * splits story hand-overs into cold and warm and marks which scenes have been played.
 */
#include "FrameLog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bench {

namespace {

// The value below which the given share of the frames lie (nearest rank).
double percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    // Ranks count from 1: for 150 frames and a share of 0.99, 148.5 rounds up to 149, which is
    // index 148. The values must not be empty, which printTable checks before it calls.
    const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

std::string milliseconds(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    // Zero means that no such hand-over was recorded.
    return value > 0 ? text : "-";
}

} // namespace

void FrameLog::frame(const std::string& running, double milliseconds, double pixels, const std::string& handOverInto)
{
    if (counting_ == Counting::FromTheMap && !handOverInto.empty()) {
        // This may create the target's entry, but without frames, so printTable still reports a
        // scene that has nothing else as not played.
        double& worst = scenes_[handOverInto].fromTheMap;
        worst = std::max(worst, milliseconds);
    }
    if (counting_ != Counting::Story) {
        return;
    }
    Scene& scene = scenes_[running];
    scene.milliseconds.push_back(milliseconds);
    scene.pixels += pixels;
    scene.lastLoop = loop_;
    if (!handOverInto.empty()) {
        Scene& target = scenes_[handOverInto];
        double& worst = loop_ == 1 ? target.coldHandOver : target.warmHandOver;
        worst = std::max(worst, milliseconds);
    }
}

bool FrameLog::playedInThisLoop(const std::string& scene) const
{
    // Only story frames set lastLoop, so being handed over to does not count as played.
    const auto found = scenes_.find(scene);
    return found != scenes_.end() && found->second.lastLoop == loop_;
}

void FrameLog::printTable(std::ostream& out, const std::vector<std::string>& scenes) const
{
    constexpr double kCanvasPixels = 960.0 * 640.0;
    char line[256];
    std::snprintf(line, sizeof line, "%-18s %7s %8s %8s %10s %10s %9s %14s\n", "scene", "frames", "median", "p99",
                  "hand-over", "warm", "from map", "pixels/frame");
    out << line;
    for (const std::string& name : scenes) {
        const auto found = scenes_.find(name);
        if (found == scenes_.end() || found->second.milliseconds.empty()) {
            std::snprintf(line, sizeof line, "%-18s  not played\n", name.c_str());
            out << line;
            continue;
        }
        const Scene& scene = found->second;
        const double frames = static_cast<double>(scene.milliseconds.size());
        const double pixels = scene.pixels / frames;
        char filled[32];
        // Two canvases' worth, 1228800 pixels a frame, prints as 1.23M (2.0x).
        std::snprintf(filled, sizeof filled, "%.2fM (%.1fx)", pixels / 1e6, pixels / kCanvasPixels);
        std::snprintf(line, sizeof line, "%-18s %7zu %8.2f %8.2f %10s %10s %9s %14s\n", name.c_str(),
                      scene.milliseconds.size(), percentile(scene.milliseconds, 0.5),
                      percentile(scene.milliseconds, 0.99), milliseconds(scene.coldHandOver).c_str(),
                      milliseconds(scene.warmHandOver).c_str(), milliseconds(scene.fromTheMap).c_str(), filled);
        out << line;
    }
}

} // namespace bench
