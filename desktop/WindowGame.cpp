/*
 * Translates SDL events into touches, keys and background changes, and plays and draws the game's
 * frames. Mouse and fingers meet in one numbered touch path, which leads to the routing between
 * the host's overlays and the game. Two separate causes, a window out of sight and a covering
 * advertisement, are merged into one background state, and the application hears only of changes
 * in it. Each frame checks the advertisement, advances the game, then draws the scene and the host
 * before presenting.
 */
#include "WindowGame.h"

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Director.h"


using namespace engine;

// A known finger keeps its number; a new one takes the lowest free from 1 to 9. With 1, 2 and 3
// down and 2 lifted, the next finger becomes 2. When all nine are taken the answer is -1, which
// the callers drop.
int WindowGame::FingerIds::idFor(SDL_FingerID finger)
{
    if (auto known = ids_.find(finger); known != ids_.end()) {
        return known->second;
    }
    for (int id = 1; id <= 9; ++id) {
        bool taken = false;
        for (const auto& [f, used] : ids_) {
            taken = taken || used == id;
        }
        if (!taken) {
            ids_[finger] = id;
            return id;
        }
    }
    return -1;
}

int WindowGame::FingerIds::release(SDL_FingerID finger)
{
    auto known = ids_.find(finger);
    if (known == ids_.end()) {
        return -1;
    }
    const int id = known->second;
    ids_.erase(known);
    return id;
}

// The host and window are held by reference, and the renderer draws through the window's own, so
// both must outlive this object.
WindowGame::WindowGame(DesktopHost& host, DesktopWindow& window)
    : host_(host), window_(window), renderer_(window.renderer()), touches_(host)
{
}

void WindowGame::enterBackground()
{
    hidden_ = true;
    updateBackground();
}

void WindowGame::enterForeground()
{
    // This clears one cause only: if the advertisement still covers the game, the application
    // stays in the background.
    hidden_ = false;
    updateBackground();
}

void WindowGame::followTheHost()
{
    covered_ = host_.showsTheInterstitial();
    updateBackground();
}

void WindowGame::updateBackground()
{
    const bool background = hidden_ || covered_;
    // Repeated causes end here. Minimised under an advertisement, the application is told once;
    // restoring the window changes nothing, and closing the advertisement then wakes it.
    if (background == inBackground_) {
        return;
    }
    inBackground_ = background;
    if (background) {
        Application::getInstance()->applicationDidEnterBackground();
    } else {
        frames_.restart();
        Application::getInstance()->applicationWillEnterForeground();
    }
}

// Phase 0 is a press, 1 a move, and anything else the end of the touch.
void WindowGame::touch(int phase, int id, Vec2 view)
{
    switch (phase) {
    case 0: touches_.began(id, view); break;
    case 1: touches_.moved(id, view); break;
    default: touches_.ended(id, view);
    }
}

void WindowGame::handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        running_ = false;
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
            enterBackground();
        } else if (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN) {
            enterForeground();
        } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            window_.updateFrameSize();
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        // SDL marks mouse events it makes from a finger with this id. The finger also sends its
        // own events, so taking both would play one tap twice.
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            mouseDown_ = true;
            touch(0, 0, window_.windowToView(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID && mouseDown_) {
            touch(1, 0, window_.windowToView(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        // A release counts only after a press taken above, so touch 0 never ends without having
        // begun.
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
            mouseDown_ = false;
            touch(2, 0, window_.windowToView(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const Size design = window_.getDesignResolutionSize();
        // SDL gives finger positions as fractions: on a design 1000 wide, x = 0.25 becomes 250.
        const Vec2 view(event.tfinger.x * design.width, event.tfinger.y * design.height);
        if (event.type == SDL_FINGERDOWN) {
            if (const int id = fingers_.idFor(event.tfinger.fingerId); id > 0) {
                touch(0, id, view);
            }
        } else if (event.type == SDL_FINGERMOTION) {
            if (const int id = fingers_.idFor(event.tfinger.fingerId); id > 0) {
                touch(1, id, view);
            }
        } else if (const int id = fingers_.release(event.tfinger.fingerId); id > 0) {
            touch(2, id, view);
        }
        break;
    }
    case SDL_KEYUP:
        // Keys act on release, so the repeats of a held key do nothing.
        keyReleased(event.key.keysym.sym);
        break;
    default:
        break;
    }
}

void WindowGame::keyReleased(SDL_Keycode key)
{
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
        // One press does one thing: it closes an overlay if there is one, and reaches the game
        // only otherwise.
        if (!host_.closeTopOverlay()) {
            Director::getInstance()->keyReleased(KeyCode::Back);
        }
        break;
    case SDLK_MENU:
        Director::getInstance()->keyReleased(KeyCode::Menu);
        break;
    case SDLK_F11:
        window_.toggleFullscreen();
        break;
    case SDLK_m:
        AudioEngine::getInstance()->setMuted(!AudioEngine::getInstance()->isMuted());
        break;
    default:
        break;
    }
}

void WindowGame::frame(double realSeconds, const std::function<void()>& beforePresent)
{
    // Closed by a touch or a key since the last frame, the advertisement
    // lets the game go on in this one.
    followTheHost();
    frames_.advance(realSeconds, [this](double step) {
        host_.update(step);
        // Shown in this step, it stops the game before the next.
        followTheHost();
    });
    renderer_.beginFrame();
    Director::getInstance()->drawScene(renderer_);
    // The host draws after the scene, so that its overlays lie on top.
    host_.draw(renderer_);
    renderer_.endFrame();
    if (beforePresent) {
        beforePresent();
    }
    SDL_RenderPresent(window_.renderer());
}
