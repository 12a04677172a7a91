// The floor under the game's memory and frame figures: a bare SDL window with an OpenGL 3.3
// core context that clears and presents 120 frames at 720x1280, and nothing else. Prints its
// resident memory by mapping (MiB: total, heap, anonymous, program, driver, libraries) when
// done, and with RINGFALL_BENCH_SMAPS set the largest files on standard error; exits 1 when the
// window or its context cannot be made.
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>

#include "bench/Smaps.h"

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          720, 1280, SDL_WINDOW_OPENGL);
    if (!window) return 1;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return 1;
    SDL_GL_SetSwapInterval(0);
    for (int frame = 0; frame < 120; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
    }
    glFinish();
    const rfbench::ResidentByMapping r = rfbench::ReadResidentByMapping();
    if (std::getenv("RINGFALL_BENCH_SMAPS")) rfbench::PrintResidentByMapping(r, stderr);
    std::printf("%f %f %f %f %f %f\n", r.MiB(r.totalKiB), r.MiB(r.heapKiB), r.MiB(r.anonKiB),
                r.MiB(r.programKiB), r.MiB(r.driverKiB), r.MiB(r.libraryKiB));
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
