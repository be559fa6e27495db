/*
 * Keeps one gate, made empty on first use, and asks it about a scene only when one is set.
 */
#include "SceneFiles.h"

namespace scene_files {

namespace {
Gate& gate()
{
    static Gate installed;
    return installed;
}
} // namespace

void setGate(Gate installed) { gate() = std::move(installed); }

bool readyOrLater(const std::string& scene, std::function<void()> handOver)
{
    return !gate() || gate()(scene, std::move(handOver));
}

} // namespace scene_files
