/*
 * Carries the game from construction to its first scene, then pauses and resumes it. Construction
 * hands over the story and stores the factory of the first scene; launching sets up view, canvas
 * and projection before calling that factory. The background and foreground calls mirror each
 * other on the director and the audio engine.
 */
#include "GameApplication.h"

#include "SceneChain.h"

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/GLView.h"

using namespace engine;

// front() needs a story with at least one row.
GameApplication::GameApplication(const Story& story) : GameApplication(story, story.scenes.front().make) {}

GameApplication::GameApplication(const Story& story, FirstScene firstScene) : firstScene_(std::move(firstScene))
{
    // Only the story's address is kept, so the story must outlive the scenes; launching needs it
    // told already.
    tellStory(story);
}

void GameApplication::initGLContextAttrs()
{
    GLView::setGLContextAttrs({8, 8, 8, 8, 24, 8});
}

bool GameApplication::applicationDidFinishLaunching()
{
    Director* director = Director::getInstance();
    if (!director->getOpenGLView()) {
        GLView* view = GLView::create("Tumbledale");
        // No window could be opened: nothing is built, and the platform
        // says why.
        if (!view) {
            return false;
        }
        director->setOpenGLView(view);
    }
    director->setAnimationInterval(1.0 / 60);
    director->getOpenGLView()->setDesignResolutionSize(960, 640, ResolutionPolicy::ExactFit);
    director->setProjection(Projection::TwoD);
    director->runWithScene(firstScene_());
    return true;
}

// Unseen, the game is silent too: a phone in a pocket plays nothing.
void GameApplication::applicationDidEnterBackground()
{
    Director::getInstance()->stopAnimation();
    AudioEngine* audio = AudioEngine::getInstance();
    audio->pauseAllEffects();
    audio->pauseBackgroundMusic();
}

void GameApplication::applicationWillEnterForeground()
{
    AudioEngine* audio = AudioEngine::getInstance();
    audio->resumeBackgroundMusic();
    audio->resumeAllEffects();
    Director::getInstance()->startAnimation();
}
