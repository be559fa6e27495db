/*
 * Gives a scene its common frame and its toolbox, steered by the frame values and the chain link
 * found under the scene's own class name. A scene's init calls initFrame first, because it sets
 * visibleSize, which createNextBackMenu and createHiddenFirework read. From then on touches reach
 * the scene's virtual handlers, the two buttons lead through menuNextBack to follow, and two
 * scheduled steps run the hint and prepare the next scene. Looping sounds are kept in two places:
 * a list in each scene, emptied on exit, and a map shared by the scenes, which lasts until
 * endLoopsThatCarriedOn.
 */
#include "ActivityScene.h"

#include "BannerStrip.h"
#include "HostBridge.h"
#include "SceneAhead.h"
#include "SceneChain.h"

#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/BasicActions.h"
#include "engine/ClassName.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Sequence.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

using namespace engine;

// typeid(*this) names the derived scene only once its constructor has begun; during this base
// class's constructor or destructor it would name ActivityScene, so look values up from init
// onwards.
const FrameValues& ActivityScene::frame() const { return frameValuesOf(className(typeid(*this))); }

bool ActivityScene::initFrame()
{
    if (!Layer::init()) {
        return false;
    }
    const FrameValues& values = frame();
    // BannerCall::None makes neither call, so the banner stays as the scene before left it.
    if (values.banner == BannerCall::Show) {
        showAddBanner();
    } else if (values.banner == BannerCall::Hide) {
        hideAddBanner();
    }
    visibleSize = Director::getInstance()->getVisibleSize();

    auto* listener = EventListenerTouchOneByOne::create();
    // The lambdas call virtual methods, so a scene only has to override a handler to receive its
    // touches.
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    if (values.touches == TouchCallbacks::All) {
        listener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    }
    listener->setSwallowTouches(values.swallowTouches);
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    // A scene with keypadAtEndOfBuild set must enable the keypad itself when its build is done, or
    // the back key does nothing there.
    if (!values.keypadAtEndOfBuild) {
        setKeypadEnabled(true);
    }
    return true;
}

void ActivityScene::onKeyReleased(KeyCode key, Event*)
{
    if (key == KeyCode::Back) {
        host_bridge::host().showExitDialogue();
        log("You pressed back button");
    }
}

// Call it after initFrame, and once per scene: it also starts the two scheduled steps, which use
// both buttons. The menu sits at (0, 0), so the button positions are canvas positions.
void ActivityScene::createNextBackMenu()
{
    auto pressed = [this](Ref* sender) { menuNextBack(sender); };
    nextButton = MenuItemImage::create("Spa Scene/next.png", "Spa Scene/next1.png", pressed);
    nextButton->setPosition(visibleSize.width - nextButton->getContentSize().width / 2, 530);
    nextButton->setVisible(false);

    backButton = MenuItemImage::create("Spa Scene/next.png", "Spa Scene/next1.png", pressed);
    // Both buttons use the same picture; half a turn makes it point back.
    backButton->setRotation(180);
    // Without a place of its own in the frame values, the button touches the left edge, mirroring
    // next on the right.
    backButton->setPosition(frame().backButtonPosition.value_or(Vec2(backButton->getContentSize().width / 2, 530)));

    Menu* menu = Menu::create({nextButton, backButton});
    menu->setPosition(0, 0);
    addChild(menu, 20);
    watchForAWaitingChild();
    prepareWhereTheButtonsLead();
}

// Every level, built with its next and back buttons, shows a child who
// waits what to touch.
void ActivityScene::watchForAWaitingChild()
{
    // The interval of 0 runs the step every frame. The target is asked for anew each time, so the
    // hint follows the open step, and a null target means there is nothing to point at.
    schedule(
        [this](float seconds) {
            const Node* target = nextShown() ? nextButton : hintTarget();
            waitingHint_.step(this, seconds, target, Director::getInstance()->fingersOnScreen() > 0);
        },
        0, "waiting hint");
}

// A tap on next or back lifts inside a frame of the scene it leads to:
// that scene is prepared while the finger is down on its button, and the
// next scene from the moment next shows.
void ActivityScene::prepareWhereTheButtonsLead()
{
    // Both lambdas below keep a reference to this row, so chainLinkOf must hand out one that
    // outlives the scene.
    const SceneRow& row = chainLinkOf(className(typeid(*this)));
    backButton->setPressCallback([&row](bool pressed) {
        if (pressed) {
            scene_ahead::prepare(row.back);
        } else {
            // Runs when the press ends. If next is showing, the step below asks for the forward
            // scene again on the following frame.
            scene_ahead::giveBack();
        }
    });
    schedule(
        [this, &row](float) {
            // While back is held down its own target is the one wanted; without the second test
            // this step would ask for the forward scene every frame in between.
            if (nextShown() && !backButton->isSelected()) {
                scene_ahead::prepare(row.forward);
            }
        },
        0, "next scene ahead");
}

void ActivityScene::menuNextBack(Ref* sender)
{
    // Next counts only while it is visible. The sender can match just one of the buttons, so at
    // most one of the two branches leaves the scene.
    if (nextButton->isVisible() && sender == nextButton) {
        leaveForward();
    }
    if (sender == backButton) {
        leaveBack();
    }
}

void ActivityScene::leaveForward()
{
    // The tap is no loop, so it is not in loopsStarted_ and leaving the scene does not cut it off.
    playTapSound();
    follow(chainLinkOf(className(typeid(*this))).forward);
}

void ActivityScene::leaveBack()
{
    playTapSound();
    follow(chainLinkOf(className(typeid(*this))).back);
}

// Sets the same starBurst as createHiddenFirework, so a scene uses one or the other, the one its
// `celebration` value names: celebrate goes by that value.
void ActivityScene::createParticles()
{
    const FrameValues& values = frame();
    starBurst = ParticleSystem::create("particals/cloth_stars.plist");
    starBurst->setPosition(values.burstPosition);
    starBurst->setScale(0.5f);
    starBurst->setStartColor(Color4F(Color3B::white()));
    starBurst->setEndColor(Color4F(values.burstEndColour));
    starBurst->setLife(0.2f);
    starBurst->setDuration(0.4f);
    addChild(starBurst, 100);
    // Stopped once it is set up, so no stars show until celebrate resets it.
    starBurst->stopSystem();
}

void ActivityScene::createHiddenFirework()
{
    starBurst = ParticleSystem::create(frame().fireworkFile);
    starBurst->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    starBurst->setVisible(false);
    addChild(starBurst, 20);
}

// Needs starBurst, so one of the two create methods must have run before the first success. The
// reset also restarts a burst that is still running.
void ActivityScene::celebrate(const char* sound)
{
    starBurst->resetSystem();
    if (frame().celebration == Celebration::HiddenFirework) {
        // After the first success the firework stays visible; later ones only restart it.
        starBurst->setVisible(true);
    }
    playEffect(sound);
}

// The frames must already be in the cache, and the format takes one int, counted from 1:
// "bird%d.png" with count 2 and delay 0.3 plays bird1.png and bird2.png in 0.6 s.
Action* ActivityScene::animation(const char* format, int count, float delay)
{
    Animation* frames = Animation::create();
    frames->setDelayPerUnit(delay);
    SpriteFrameCache* cache = Director::getInstance()->getSpriteFrameCache();
    for (int i = 1; i <= count; ++i) {
        char name[256];
        std::snprintf(name, sizeof name, format, i);
        if (SpriteFrame* found = cache->getSpriteFrameByName(name)) {
            frames->addSpriteFrame(found);
        } else {
            // Its time still passes, so the animation keeps its length.
            static std::set<std::string> reported;
            // The set is shared by all calls, so a missing name is logged once and not at every
            // animation that uses it.
            if (reported.insert(name).second) {
                log("no sprite frame \"%s\" for an animation", name);
            }
            frames->addMissingFrame();
        }
    }
    return Animate::create(frames);
}

void ActivityScene::changetexture(Sprite* sprite, const std::string& path)
{
    Texture* texture = Director::getInstance()->getTextureCache()->addImage(path);
    sprite->setContentSize(texture->size());
    sprite->setTexture(texture);
}

unsigned ActivityScene::playEffect(const std::string& path, bool loop)
{
    const unsigned id = AudioEngine::getInstance()->playEffect(path, loop, 1.0f, 0.0f, 1.0f);
    // Only loops are remembered for stopLoopsStarted; a single effect plays to its end even if the
    // scene goes.
    if (loop) {
        loopsStarted_.push_back(id);
    }
    return id;
}

void ActivityScene::stopEffect(unsigned id)
{
    AudioEngine::getInstance()->stopEffect(id);
    // Forgets the id, so that leaving the scene does not deal with it again. For an id that is no
    // loop of this scene nothing is erased.
    std::erase(loopsStarted_, id);
}

namespace {
// The loops that play on from scene to scene: the id each was given, by path.
std::map<std::string, unsigned>& loopsCarriedOn()
{
    static std::map<std::string, unsigned> loops;
    return loops;
}
} // namespace

// The id is kept in the shared map and not in loopsStarted_, which is why onExit leaves the loop
// playing.
unsigned ActivityScene::playLoopThatCarriesOn(const std::string& path)
{
    std::map<std::string, unsigned>& carriedOn = loopsCarriedOn();
    AudioEngine* audio = AudioEngine::getInstance();
    // An entry alone is not enough, since the loop may have been stopped by its id. Then a new one
    // starts below and its id replaces the old one.
    if (auto playing = carriedOn.find(path); playing != carriedOn.end() && audio->isLoopPlaying(playing->second, path)) {
        return playing->second;
    }
    const unsigned id = audio->playEffect(path, true, 1.0f, 0.0f, 1.0f);
    carriedOn[path] = id;
    return id;
}

void ActivityScene::endLoopsThatCarriedOn()
{
    AudioEngine* audio = AudioEngine::getInstance();
    for (const auto& [path, id] : loopsCarriedOn()) {
        if (audio->isLoopPlaying(id, path)) {
            audio->stopEffect(id);
        }
    }
    // Cleared after the walk, as removing entries inside it would upset the iteration.
    loopsCarriedOn().clear();
}

void ActivityScene::stopLoopsStarted()
{
    AudioEngine* audio = AudioEngine::getInstance();
    for (unsigned id : loopsStarted_) {
        if (audio->isLoopPlaying(id)) {
            audio->stopEffect(id);
        }
    }
    // Emptied, so the second call, from the destructor after onExit, finds nothing to stop.
    loopsStarted_.clear();
}

void ActivityScene::onExit()
{
    stopLoopsStarted();
    Layer::onExit();
}

// A scene built but never run (another replacement won) has its loops
// stopped here.
ActivityScene::~ActivityScene() { stopLoopsStarted(); }

void ActivityScene::showAddBanner() { host_bridge::showAddBanner(); }

void ActivityScene::hideAddBanner() { host_bridge::hideAddBanner(); }

void ActivityScene::openURL(const std::string& address) { host_bridge::openURL(address); }

Sprite* ActivityScene::addSprite(Node* parent, const std::string& image, int z, Vec2 position)
{
    Sprite* sprite = Sprite::create(image);
    sprite->setPosition(position);
    parent->addChild(sprite, z);
    return sprite;
}

Sprite* ActivityScene::addSheetSprite(Node* parent, const std::string& sheet, const std::string& frame, int z,
                                      Vec2 position)
{
    Director::getInstance()->getSpriteFrameCache()->addSpriteFramesWithFile(sheet);
    Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
    sprite->setPosition(position);
    parent->addChild(sprite, z);
    return sprite;
}

Sprite* ActivityScene::addTree(Node* parent, const std::string& image, int z, Vec2 foot)
{
    Sprite* tree = addSprite(parent, image, z, foot);
    // The anchor at the middle of the bottom edge puts `foot` there and makes swaying turn the
    // tree about its foot, not its centre.
    tree->setAnchorPoint({0.5f, 0});
    return tree;
}

Action* ActivityScene::pulsing()
{
    return RepeatForever::create(Sequence::create({ScaleTo::create(0.5f, 1.1f), ScaleTo::create(0.5f, 0.9f)}));
}

// The first swing starts from the node's present angle. With 3 degrees and a node at 0 it covers 3
// degrees, later swings 6 in the same time; set the node to -`degrees` first for an even start.
Action* ActivityScene::swaying(float degrees, float seconds)
{
    return RepeatForever::create(
        Sequence::create({RotateTo::create(seconds, degrees), RotateTo::create(seconds, -degrees)}));
}

Action* ActivityScene::after(float seconds, Action* action)
{
    return Sequence::create({DelayTime::create(seconds), action});
}

Action* ActivityScene::pointing()
{
    return RepeatForever::create(
        Sequence::create({ScaleTo::create(0.5f, 0.8f, 1.0f), ScaleTo::create(0.5f, 1.0f, 0.8f)}));
}

Action* ActivityScene::blinking()
{
    return RepeatForever::create(Sequence::create(
        {FadeOut::create(0.1f), DelayTime::create(5), FadeIn::create(0.1f), DelayTime::create(0.7f)}));
}

// The first move starts wherever the node stands. With `secondsBack` 0 the return is a jump.
Action* ActivityScene::drifting(float seconds, Vec2 there, float secondsBack, Vec2 back)
{
    return RepeatForever::create(Sequence::create({MoveTo::create(seconds, there), MoveTo::create(secondsBack, back)}));
}

Vec2 ActivityScene::touchLocation(const Touch* touch)
{
    return Director::getInstance()->convertToGL(touch->getLocationInView());
}

namespace {

// How far the span [min, max] must move to lie inside [low, high]. A span
// longer than that is moved only as far as it must to cover all of it.
float shiftInside(float min, float max, float low, float high)
{
    // For a span of 90 to 120 in 0 to 100, min may lie from 0 to 70, so the shift is -20. A span
    // of 10 to 160 is too long: min may lie from -50 to 0, and a shift of -10 makes it cover the
    // area. Taking min and max of the two limits keeps them in the order std::clamp requires.
    const float lowestMin = std::min(low, high - (max - min));
    const float highestMin = std::max(low, high - (max - min));
    return std::clamp(min, lowestMin, highestMin) - min;
}

// A part of a node's picture, in its own points, as a box in canvas points.
Rect canvasBoxOf(const Node* node, Rect part)
{
    // The node's own transform brings in its position, scale and rotation, the parent's the rest
    // of the way to the canvas. A turned part gives the upright box around it.
    const Rect inParent = node->getNodeToParentTransform().applyToRect(part);
    const Node* parent = node->getParent();
    return parent ? parent->getNodeToWorldTransform().applyToRect(inParent) : inParent;
}

// The part of the canvas the child can see and touch.
Rect withinReach()
{
    const Size canvas = Director::getInstance()->getVisibleSize();
    const float top = host_bridge::bannerShown() ? banner_strip::on(canvas).getMinY() : canvas.height;
    return {0, 0, canvas.width, top};
}

} // namespace

void ActivityScene::followFinger(Node* tool, Vec2 canvasPoint)
{
    const Size size = tool->getContentSize();
    followFinger(tool, canvasPoint, Rect(0, 0, size.width, size.height));
}

// Places the tool at the finger, measures where the grip then lies, and places it again if that is
// out of reach. Measuring spares any sums with anchor, scale or rotation. With the finger at x 10,
// an unscaled tool 100 wide and anchored at its centre spans -40 to 60, so it moves by 40 and ends
// at x 50.
void ActivityScene::followFinger(Node* tool, Vec2 canvasPoint, Rect grip)
{
    const Node* parent = tool->getParent();
    auto placeAt = [&](Vec2 point) { tool->setPosition(parent ? parent->convertToNodeSpace(point) : point); };
    placeAt(canvasPoint);
    const Rect box = canvasBoxOf(tool, grip);
    const Rect area = withinReach();
    const Vec2 shift(shiftInside(box.getMinX(), box.getMaxX(), area.getMinX(), area.getMaxX()),
                     shiftInside(box.getMinY(), box.getMaxY(), area.getMinY(), area.getMaxY()));
    if (shift != Vec2()) {
        // The shift is in canvas points, so it is added before the conversion to the parent's
        // space. Starting from the finger again, not from the tool's last place, keeps corrections
        // from adding up.
        placeAt(canvasPoint + shift);
    }
}

// Each box is in its own parent's space, so the answer means something only for nodes whose
// parents share one space, such as siblings.
bool ActivityScene::boxesOverlap(const Node* a, const Node* b)
{
    return a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

void ActivityScene::changeOpacity(Node* node, int change)
{
    // The sum is made as an int and clamped before the cast: 250 + 20 gives 255, where the bare
    // cast of 270 would give 14.
    node->setOpacity(static_cast<std::uint8_t>(std::clamp(node->getOpacity() + change, 0, 255)));
}

bool ActivityScene::hit(const Node* sprite, Vec2 canvasPoint)
{
    const Node* parent = sprite->getParent();
    // The bounding box is in the parent's space, so the point has to be brought there first.
    const Vec2 local = parent ? parent->convertToNodeSpace(canvasPoint) : canvasPoint;
    return sprite->getBoundingBox().containsPoint(local);
}

Rect ActivityScene::canvasBox(const Node* node)
{
    const Node* parent = node->getParent();
    return parent ? parent->getNodeToWorldTransform().applyToRect(node->getBoundingBox()) : node->getBoundingBox();
}

// A direct hit is tried first; the grown box only adds to it. Visibility is not tested here, so a
// caller with hidden pieces must check that itself.
bool ActivityScene::hitToTake(const Node* piece, Vec2 canvasPoint)
{
    if (hit(piece, canvasPoint)) {
        return true;
    }
    const Rect box = canvasBox(piece);
    const Size canvas = Director::getInstance()->getVisibleSize();
    // A piece waiting out of sight, or whose picture could not be made,
    // offers nothing to take.
    if (box.size.width <= 0 || box.size.height <= 0 || !box.intersectsRect(Rect(0, 0, canvas.width, canvas.height))) {
        return false;
    }
    // Each side grows on its own and never shrinks: a box of 40 by 120 becomes 90 by 120, which
    // adds 25 points on the left and on the right.
    const float width = std::max(box.size.width, kGrabArea);
    const float height = std::max(box.size.height, kGrabArea);
    const Rect area(box.getMidX() - width / 2, box.getMidY() - height / 2, width, height);
    return area.containsPoint(canvasPoint);
}

// Gives the place of the node's anchor, not of its middle: for a sprite from addTree that is the
// foot.
Vec2 ActivityScene::worldPosition(const Node* child)
{
    const Node* parent = child->getParent();
    return parent ? parent->convertToWorldSpace(child->getPosition()) : child->getPosition();
}
