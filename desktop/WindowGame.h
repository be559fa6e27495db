#pragma once

#include "DesktopHost.h"
#include "DesktopWindow.h"
#include "TouchRouting.h"

#include "engine/FrameLoop.h"
#include "engine/SdlRenderer.h"

#include <SDL.h>
#include <map>

// The game in a window, whatever loop drives it: turns the window's events
// into touches, keys and the background, and plays frames at a fixed step.
// The mouse is touch 0; a touchscreen's fingers are touches 1 to 9.
class WindowGame {
public:
    WindowGame(DesktopHost& host, DesktopWindow& window);

    void handle(const SDL_Event& event);
    // Plays as many whole frames as `realSeconds` holds, then draws one.
    void frame(double realSeconds);
    bool running() const { return running_; }
    void quit() { running_ = false; }
    // The application goes to the background (its frame loop stops) and comes back.
    void enterBackground();
    void enterForeground();
    bool inBackground() const { return inBackground_; }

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

    DesktopHost& host_;
    DesktopWindow& window_;
    engine::SdlRenderer renderer_;
    TouchRouting touches_;
    FingerIds fingers_;
    engine::FrameLoop frames_;
    bool running_ = true;
    bool inBackground_ = false;
    bool mouseDown_ = false;
};
