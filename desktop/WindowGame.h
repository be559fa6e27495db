#pragma once

#include "DesktopHost.h"
#include "DesktopWindow.h"
#include "TouchRouting.h"

#include "engine/FrameLoop.h"
#include "engine/SdlRenderer.h"

#include <SDL.h>
#include <functional>
#include <map>

// The game in a window, whatever loop drives it: turns the window's events
// into touches, keys and the background, and plays frames at a fixed step.
// The mouse is touch 0; a touchscreen's fingers are touches 1 to 9.
//
// The application is in the background while the window is out of sight,
// and while the host's advertisement covers the game, as a phone's game is
// under the advertisement's activity: its frames and timers stop, and the
// advertisement is still drawn over the last frame until it is closed.
class WindowGame {
public:
    WindowGame(DesktopHost& host, DesktopWindow& window);

    void handle(const SDL_Event& event);
    // Plays as many whole frames as `realSeconds` holds, then draws one;
    // `beforePresent`, if any, runs between drawing it and showing it.
    void frame(double realSeconds, const std::function<void()>& beforePresent = {});
    bool running() const { return running_; }
    void quit() { running_ = false; }
    // The window goes out of sight (minimised, or the page hidden) and comes back.
    void enterBackground();
    void enterForeground();
    // Whether the window is out of sight: nothing is drawn, the loop waits.
    bool hidden() const { return hidden_; }

private:
    class FingerIds {
    public:
        int idFor(SDL_FingerID finger);
        int release(SDL_FingerID finger);

    private:
        std::map<SDL_FingerID, int> ids_;
    };

    void touch(int phase, int id, engine::Vec2 view);
    void keyReleased(SDL_Keycode key);
    // Whether the host's advertisement has come or gone: the application
    // follows it into the background and out.
    void followTheHost();
    void updateBackground();

    DesktopHost& host_;
    DesktopWindow& window_;
    engine::SdlRenderer renderer_;
    TouchRouting touches_;
    FingerIds fingers_;
    engine::FrameLoop frames_;
    bool running_ = true;
    bool hidden_ = false;
    bool covered_ = false;
    bool inBackground_ = false;
    bool mouseDown_ = false;
};
