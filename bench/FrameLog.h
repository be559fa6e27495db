#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

// What the scene benchmark saw of each scene: how long its frames took,
// how many pixels they filled, and the frames in which it was handed over to.
namespace bench {

// What the frames that follow are: the story's, the hand-overs from a tap on
// the map (nothing else of them is kept), or neither.
enum class Counting { Story, FromTheMap, Nothing };

class FrameLog {
public:
    // Hand-overs in the first loop are cold: the scene's pictures have not
    // been used before. Later ones are warm.
    void startLoop(int loop) { loop_ = loop; }
    void count(Counting counting) { counting_ = counting; }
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
        double fromTheMap = 0;
        int lastLoop = -1;
    };
    std::map<std::string, Scene> scenes_;
    int loop_ = 1;
    Counting counting_ = Counting::Story;
};

} // namespace bench
