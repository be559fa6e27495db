/*
 * Dresses the child by replacing sprites: a tap on a button runs that category's step, which hands
 * its sprite, counter, flag, picture format and place to putOnNextDesign. The buttons are tested
 * when the finger goes down, while the next button is decided when it lifts. Both that decision
 * and the hint read the four changed flags, which go back to false in init alone.
 */
#include "DressupScene.h"

#include "engine/BasicActions.h"

#include <cstdio>
#include <string>

using namespace engine;

namespace {

constexpr int kDesigns = 6;

constexpr const char* kGlassesDesign = "dressup scene/glasses/%d.png";
constexpr const char* kShirtDesign = "dressup scene/shirts/%d.png";
constexpr const char* kPentsDesign = "dressup scene/pents/%d.png";
constexpr const char* kShoesDesign = "dressup scene/shoes/%d.png";

constexpr Vec2 kGlassesPlace{399.3f, 457};
constexpr Vec2 kShirtPlace{406.9f, 304};
// Shirt design 1 hangs three points lower than the others.
constexpr Vec2 kFirstShirtPlace{406.9f, 301};
constexpr Vec2 kPentsPlace{404.37f, 169};
constexpr Vec2 kShoesPlace{410.28f, 51};

// The shirt lies over the trousers; glasses and shoes over the child.
constexpr int kGlassesZ = 0;
constexpr int kShirtZ = 3;
constexpr int kPentsZ = 2;
constexpr int kShoesZ = 0;

constexpr float kSmileSeconds = 1;

// The format must hold exactly one %d: kShirtDesign with 6 gives "dressup scene/shirts/6.png". The
// buffer takes 63 characters and the end mark; snprintf would cut a longer path short, and the
// picture's name with it.
std::string designPicture(const char* format, int number)
{
    char path[64];
    std::snprintf(path, sizeof path, format, number);
    return path;
}

} // namespace

bool DressupScene::init()
{
    if (!initFrame()) {
        return false;
    }
    glassesNumber = shirtNumber = pentsNumber = shoesNumber = 0;
    glassesChanged = shirtChanged = pentsChanged = shoesChanged = false;
    // The room, the child, the glasses and the shoes share z 0, where the order of adding decides
    // what lies on top, so the child has to come after the room and the clothes after the child.
    addRoom();
    addCharacter();
    addClothes();
    addCategoryButtons();
    createNextBackMenu();
    createParticles();
    return true;
}

void DressupScene::addRoom()
{
    background = addSprite(this, "dressup scene/bg.png", 0, {visibleSize.width / 2, visibleSize.height / 2});
}

void DressupScene::addCharacter()
{
    Sprite* character = addSprite(this, "dressup scene/character/ch.png", 0, {402.25f, 299});
    addSprite(character, "dressup scene/character/eye-ball.png", 0, {85.77f, 419});
    addSprite(character, "dressup scene/character/eye-lens.png", 0, {85.77f, 419});
    lipsSprite = addSprite(character, "dressup scene/character/lips.png", 0, {85.77f, 380});
    smileSprite = addSprite(character, "dressup scene/character/smile.png", 0, {83.24f, 379});
    // Hidden by opacity and not by visibility, because smileForASecond swaps the two mouths
    // through their opacity.
    smileSprite->setOpacity(0);
}

// She starts in shirt 6 and trousers 6, with no glasses and no shoes.
void DressupScene::addClothes()
{
    // Glasses and shoes exist from the start though unseen, since putOnNextDesign always takes an
    // old sprite off before it puts the new one on.
    glassesSprite = addSprite(this, designPicture(kGlassesDesign, 1), kGlassesZ, kGlassesPlace);
    glassesSprite->setVisible(false);
    shirtSprite = addSprite(this, designPicture(kShirtDesign, 6), kShirtZ, kShirtPlace);
    pentsSprite = addSprite(this, designPicture(kPentsDesign, 6), kPentsZ, kPentsPlace);
    shoesSprite = addSprite(this, designPicture(kShoesDesign, 1), kShoesZ, kShoesPlace);
    shoesSprite->setVisible(false);
}

void DressupScene::addCategoryButtons()
{
    glassesButton = addSprite(this, "dressup scene/buttons/glasses.png", 0, {864.08f, 178});
    shirtsButton = addSprite(this, "dressup scene/buttons/shirts.png", 0, {864.08f, 391});
    pentsButton = addSprite(this, "dressup scene/buttons/pents.png", 0, {864.08f, 286});
    shoesButton = addSprite(this, "dressup scene/buttons/shoes.png", 0, {864.08f, 73});
}

// Each button is tested on its own: the touch is claimed whatever it hits.
bool DressupScene::onTouchBegan(Touch* touch, Event*)
{
    const Vec2 location = touchLocation(touch);
    tapCategoryButton(shirtsButton, &DressupScene::createShirts, location);
    tapCategoryButton(glassesButton, &DressupScene::createGlasses, location);
    tapCategoryButton(pentsButton, &DressupScene::createPents, location);
    tapCategoryButton(shoesButton, &DressupScene::createShoes, location);
    return true;
}

void DressupScene::onTouchEnded(Touch*, Event*) { showNextOnceEverythingHasChanged(); }

void DressupScene::tapCategoryButton(Sprite* button, void (DressupScene::*dressingStep)(), Vec2 location)
{
    if (hit(button, location)) {
        playEffect(kSparkleSound);
        (this->*dressingStep)();
    }
}

void DressupScene::showNextOnceEverythingHasChanged()
{
    // The flags are set as the finger goes down, so the lift that ends the tap on the last
    // unchanged category already shows next.
    if (glassesChanged && shirtChanged && shoesChanged && pentsChanged) {
        nextButton->setVisible(true);
    }
}

void DressupScene::createGlasses()
{
    putOnNextDesign(glassesSprite, glassesNumber, glassesChanged, kGlassesDesign, kGlassesPlace, kGlassesZ);
}

void DressupScene::createShirts()
{
    putOnNextDesign(shirtSprite, shirtNumber, shirtChanged, kShirtDesign, kShirtPlace, kShirtZ);
    // Design 6 has wrapped the counter to 0 by now, so 1 can only mean that design 1 was just put
    // on.
    if (shirtNumber == 1) {
        shirtSprite->setPosition(kFirstShirtPlace);
    }
}

void DressupScene::createPents()
{
    putOnNextDesign(pentsSprite, pentsNumber, pentsChanged, kPentsDesign, kPentsPlace, kPentsZ);
}

void DressupScene::createShoes()
{
    putOnNextDesign(shoesSprite, shoesNumber, shoesChanged, kShoesDesign, kShoesPlace, kShoesZ);
}

// A second tap within the second does not stop the first one's return to
// the resting mouth.
void DressupScene::smileForASecond()
{
    lipsSprite->setOpacity(0);
    smileSprite->setOpacity(255);
    // A fade of no length works as a switch: after the delay the mouth changes at once.
    lipsSprite->runAction(after(kSmileSeconds, FadeIn::create(0)));
    smileSprite->runAction(after(kSmileSeconds, FadeOut::create(0)));
}

// The sprite, counter and flag come by reference, so the category's own members change and `item`
// ends up on the new sprite, never on the removed one. From 0 the counter goes to 1 and picture 1
// is shown; from 5 it goes to 6, picture 6 is shown, and only then does it fall back to 0.
void DressupScene::putOnNextDesign(Sprite*& item, std::int32_t& number, bool& changed, const char* format,
                                   Vec2 position, int z)
{
    smileForASecond();
    celebrate();
    item->removeFromParentAndCleanup(true);
    ++number;
    item = addSprite(this, designPicture(format, number), z, position);
    if (number >= kDesigns) {
        number = 0;
    }
    changed = true;
}

const Node* DressupScene::hintTarget()
{
    const std::pair<bool, const Node*> categories[] = {
        {shirtChanged, shirtsButton}, {glassesChanged, glassesButton}, {pentsChanged, pentsButton},
        {shoesChanged, shoesButton}};
    for (auto [changed, button] : categories) {
        if (!changed) {
            return button;
        }
    }
    return nullptr;
}
