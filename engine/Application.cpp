#include "Application.h"

#include <malloc.h>

namespace engine {

namespace {
Application* instance = nullptr;
}

Application::Application()
{
    instance = this;
#if defined(__GLIBC__) && defined(M_MMAP_THRESHOLD)
    // Decoded pictures are large, live for a scene at most, and some are
    // decoded on other threads. On pages of their own, each goes back to the
    // system when freed, instead of leaving a hole in some thread's heap.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

Application::~Application()
{
    if (instance == this) {
        instance = nullptr;
    }
}

Application* Application::getInstance() { return instance; }

} // namespace engine
