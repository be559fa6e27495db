#include "Application.h"

namespace engine {

namespace {
Application* instance = nullptr;
}

Application::Application() { instance = this; }

Application::~Application()
{
    if (instance == this) {
        instance = nullptr;
    }
}

Application* Application::getInstance() { return instance; }

} // namespace engine
