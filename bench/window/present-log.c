// Preloaded into the windowed game by bench/window/run: writes a line for
// every frame it presents, with the time and the work of that frame (the
// time since the present before, less what the presenting thread slept),
// and the process's resident memory when it ends.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static FILE* out;
static pthread_t presenter;
static int presented;
static int64_t lastPresent;
static int64_t slept;
static __thread int insideDelay;

static int64_t nowNs(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (int64_t)now.tv_sec * 1000000000 + now.tv_nsec;
}

static void* real(const char* name)
{
    void* function = dlsym(RTLD_NEXT, name);
    if (!function) {
        fprintf(stderr, "present-log: no %s\n", name);
        abort();
    }
    return function;
}

static void countSleep(int64_t since)
{
    if (presented && pthread_equal(pthread_self(), presenter)) {
        slept += nowNs() - since;
    }
}

void SDL_RenderPresent(void* renderer)
{
    static void (*present)(void*);
    if (!present) {
        present = (void (*)(void*))real("SDL_RenderPresent");
    }
    present(renderer);
    const int64_t now = nowNs();
    if (!out) {
        const char* path = getenv("PRESENT_LOG");
        out = fopen(path ? path : "/dev/stderr", "w");
        presenter = pthread_self();
        presented = 1;
    } else {
        fprintf(out, "present %lld %lld\n", (long long)now, (long long)(now - lastPresent - slept));
    }
    if (lastPresent == 0) {
        fprintf(out, "first %lld\n", (long long)now);
    }
    lastPresent = now;
    slept = 0;
}

void SDL_Delay(uint32_t ms)
{
    static void (*delay)(uint32_t);
    if (!delay) {
        delay = (void (*)(uint32_t))real("SDL_Delay");
    }
    const int64_t since = nowNs();
    insideDelay = 1;
    delay(ms);
    insideDelay = 0;
    countSleep(since);
}

int nanosleep(const struct timespec* wanted, struct timespec* left)
{
    static int (*sleep)(const struct timespec*, struct timespec*);
    if (!sleep) {
        sleep = (int (*)(const struct timespec*, struct timespec*))real("nanosleep");
    }
    const int64_t since = nowNs();
    const int result = sleep(wanted, left);
    if (!insideDelay) {
        countSleep(since);
    }
    return result;
}

int clock_nanosleep(clockid_t clock, int flags, const struct timespec* wanted, struct timespec* left)
{
    static int (*sleep)(clockid_t, int, const struct timespec*, struct timespec*);
    if (!sleep) {
        sleep = (int (*)(clockid_t, int, const struct timespec*, struct timespec*))real("clock_nanosleep");
    }
    const int64_t since = nowNs();
    const int result = sleep(clock, flags, wanted, left);
    if (!insideDelay) {
        countSleep(since);
    }
    return result;
}

__attribute__((destructor)) static void writeMemory(void)
{
    FILE* status = fopen("/proc/self/status", "r");
    if (!out || !status) {
        return;
    }
    char line[256];
    while (fgets(line, sizeof line, status)) {
        if (strncmp(line, "VmHWM:", 6) == 0 || strncmp(line, "VmRSS:", 6) == 0) {
            fprintf(out, "%s", line);
        }
    }
    fclose(status);
    fclose(out);
}
