#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

// What the scene benchmark saw of each scene: how long its frames took,
// how many pixels they filled, and the frames in which it was handed over to.
namespace bench {

class FrameLog {
public:
    // Hand-overs in the first loop are cold: the scene's pictures have not
    // been used before. Later ones are warm.
    void startLoop(int loop) { loop_ = loop; }
    // One frame from the end of the one before to its pixels being there.
    // `handOverInto` names the scene being handed over to when the frame
    // belongs to that hand-over (empty otherwise).
    void frame(const std::string& running, double milliseconds, double pixels, const std::string& handOverInto);
    bool playedInThisLoop(const std::string& scene) const;

    // One line a scene, in the order given; scenes never played say so.
    void printTable(std::ostream& out, const std::vector<std::string>& scenes) const;

private:
    struct Scene {
        std::vector<double> milliseconds;
        double pixels = 0;
        double coldHandOver = 0;
        double warmHandOver = 0;
        int lastLoop = -1;
    };
    std::map<std::string, Scene> scenes_;
    int loop_ = 1;
};

} // namespace bench
