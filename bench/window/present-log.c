// Preloaded into the windowed game by bench/window/run: writes a line for
// every frame it presents, with the time, the work of that frame (the time
// since the present before, less what the presenting thread slept), the
// present's number (the first is 1), how long the present itself took and
// how much later than asked the presenting thread woke from its sleeps
// since the present before; and the process's resident memory when it
// ends. Times in nanoseconds:
//
//   first TIME
//   present TIME WORK NUMBER PRESENTING OVERSLEPT      (from the second present on)
//   VmHWM: ... / VmRSS: ...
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
static long long presents;
static int64_t lastPresent;
static int64_t slept;
static int64_t overslept;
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

// A sleep from `since` that was asked to end at `due`.
static void countSleep(int64_t since, int64_t due)
{
    if (presented && pthread_equal(pthread_self(), presenter)) {
        const int64_t now = nowNs();
        slept += now - since;
        overslept += now > due ? now - due : 0;
    }
}

static int64_t nanoseconds(const struct timespec* time) { return (int64_t)time->tv_sec * 1000000000 + time->tv_nsec; }

void SDL_RenderPresent(void* renderer)
{
    static void (*present)(void*);
    if (!present) {
        present = (void (*)(void*))real("SDL_RenderPresent");
    }
    const int64_t presenting = nowNs();
    present(renderer);
    const int64_t now = nowNs();
    ++presents;
    if (!out) {
        const char* path = getenv("PRESENT_LOG");
        out = fopen(path ? path : "/dev/stderr", "w");
        presenter = pthread_self();
        presented = 1;
    } else {
        fprintf(out, "present %lld %lld %lld %lld %lld\n", (long long)now, (long long)(now - lastPresent - slept),
                presents, (long long)(now - presenting), (long long)overslept);
    }
    if (lastPresent == 0) {
        fprintf(out, "first %lld\n", (long long)now);
    }
    lastPresent = now;
    slept = 0;
    overslept = 0;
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
    countSleep(since, since + (int64_t)ms * 1000000);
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
        countSleep(since, since + nanoseconds(wanted));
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
        // An absolute time on CLOCK_MONOTONIC is the clock the log reads.
        countSleep(since, (flags & TIMER_ABSTIME) ? nanoseconds(wanted) : since + nanoseconds(wanted));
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
