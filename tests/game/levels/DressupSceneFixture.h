/*
 * Drives the dress-up level from its pictures: sprites are looked up by image path and buttons are
 * tapped, so the checks rest on what is drawn. The constructor starts the scene and runs one frame
 * before a test body begins. A Category ties a button to its designs through the folder name, from
 * which both kinds of path are built.
 */
#pragma once

#include "support/GameTest.h"

#include "levels/morning/DressupScene.h"

#include "engine/ParticleSystem.h"

#include <ostream>
#include <string>
#include <vector>

namespace dressup_test {

using engine::Node;
using engine::Vec2;

inline constexpr const char* kSparkle = "sounds/sparkle.wav";

struct Category {
    const char* name;
    // The folder of its designs under "dressup scene/", and of its button's picture.
    const char* folder;
    Vec2 place;
    int z;
};

inline const Category kGlasses{"glasses", "glasses", {399.3f, 457}, 0};
inline const Category kShirts{"shirts", "shirts", {406.9f, 304}, 3};
inline const Category kPents{"pents", "pents", {404.37f, 169}, 2};
inline const Category kShoes{"shoes", "shoes", {410.28f, 51}, 0};

// googletest finds this by argument-dependent lookup and prints the name where it would otherwise
// dump the struct's bytes.
inline void PrintTo(const Category& c, std::ostream* out) { *out << c.name; }

// The dress-up level on its real pictures, played by tapping its buttons.
class DressupSceneTest : public testing_support::GameTest {
public:
    DressupSceneTest()
    {
        start(&DressupScene::createScene);
        harness->frames(1);
    }

    Node* button(const Category& c) const { return picture(std::string("dressup scene/buttons/") + c.folder + ".png"); }
    // Every sprite showing one of the category's designs.
    std::vector<Node*> items(const Category& c) const
    {
        const std::string folder = std::string("dressup scene/") + c.folder + "/";
        std::vector<Node*> found;
        layer<DressupScene>()->walkInDrawingOrder([&](Node* n) {
            // rfind at position 0 is a prefix test. The button's own picture, under "dressup
            // scene/buttons/", fails it.
            if (n->imageName().rfind(folder, 0) == 0) {
                found.push_back(n);
            }
        });
        return found;
    }
    // The one item of the category, and the design it shows.
    Node* item(const Category& c) const
    {
        const std::vector<Node*> all = items(c);
        // An ASSERT returns void and would not compile here, so a wrong count is only recorded and
        // the first match, or null, is returned.
        EXPECT_EQ(all.size(), 1u) << c.name;
        return all.empty() ? nullptr : all.front();
    }
    static std::string design(const Category& c, int number)
    {
        return std::string("dressup scene/") + c.folder + "/" + std::to_string(number) + ".png";
    }
    Node* lips() const { return picture("dressup scene/character/lips.png"); }
    Node* smile() const { return picture("dressup scene/character/smile.png"); }
    engine::ParticleSystem* starBurst() const
    {
        return dynamic_cast<engine::ParticleSystem*>(picture("particals/cloth_stars.plist"));
    }

    void tap(const Category& c) { tapOn(button(c)); }
    // Both opacities are checked, so a half-finished change counts as neither smiling nor resting.
    bool smiling() const { return lips()->getOpacity() == 0 && smile()->getOpacity() == 255; }
    bool resting() const { return lips()->getOpacity() == 255 && smile()->getOpacity() == 0; }
};

} // namespace dressup_test
