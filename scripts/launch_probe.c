/* Preloaded into the game by scripts/bench-launch: at the first frame sent to the window
 * (SDL_GL_SwapWindow) it prints the milliseconds since INNKEEP_LAUNCH_NS (CLOCK_REALTIME,
 * taken by the script just before it started the game) and ends the process. It measures any
 * build of the game the same way, old or new. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Window SDL_Window;

void SDL_GL_SwapWindow(SDL_Window* window) {
    void (*real)(SDL_Window*) = (void (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    real(window);
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const char* start = getenv("INNKEEP_LAUNCH_NS");
    const double ms = ((double)now.tv_sec * 1e9 + (double)now.tv_nsec - (start ? atof(start) : 0)) / 1e6;
    fprintf(stderr, "launch_probe: first frame on screen after %.1f ms\n", ms);
    fflush(stderr);
    _exit(0);
}
