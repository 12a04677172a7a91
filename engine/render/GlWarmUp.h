#pragma once
// Warming the GL driver for a list of draw kinds before the frame needs them. A software driver
// compiles a draw's machine code the first time a kind is drawn, tens of milliseconds each, and
// keeps it in its shader cache on disk. The warm-up draws each listed kind once on contexts of
// its own, on threads of its own, so that the frame's first draw of that kind finds the code in
// the cache in place of compiling it. Used by GlRenderDevice only.

#include <SDL.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <thread>
#include <vector>

#include "engine/render/GlDrawKind.h"

namespace rf::gl_detail {

struct Program;

/// Draws kinds of draw with buffers, arrays and textures of its own, shaped like the frame's,
/// on the current context: with programs of its own (the warm-up's threads), or with a device's
/// own programs and nothing reaching the screen (the device's context, so that its programs
/// take the warmed code from the cache before the frame needs it).
class KindDrawer {
public:
    /// The programs a drawer on the device's context draws with.
    struct DevicePrograms {
        virtual ~DevicePrograms() = default;
        virtual const Program& Mesh(unsigned key) = 0;
        virtual const Program& Sky(unsigned key) = 0;  ///< kSkyGradient: the gradient's
        virtual const Program& Billboard() = 0;
        virtual const Program& Ui() = 0;
    };
    /// Draws with its own programs when `device` is none.
    explicit KindDrawer(std::unique_ptr<DevicePrograms> device = nullptr);
    ~KindDrawer();
    KindDrawer(const KindDrawer&) = delete;
    KindDrawer& operator=(const KindDrawer&) = delete;
    /// Draws one kind (twice the rasteriser's tile, or nothing on the device's context).
    void Draw(const DrawKind& kind);

private:
    struct State;
    std::unique_ptr<State> state_;
};

class WarmUp {
public:
    /// Starts up to `threads` threads on `kinds` (in order), each with a hidden window and a
    /// context of its own, made here with the same attributes as `window`'s; `window` and its
    /// `context` are current again when it returns. None when there is nothing to warm or no
    /// context could be made.
    static std::unique_ptr<WarmUp> Start(std::vector<DrawKind> kinds, int threads,
                                         SDL_Window* window, SDL_GLContext context);
    /// Stops: each thread ends after the kind at hand; then its window and context go.
    ~WarmUp();
    WarmUp(const WarmUp&) = delete;
    WarmUp& operator=(const WarmUp&) = delete;

    /// True once every kind was drawn.
    bool Finished() const { return done_.load() >= kinds_.size(); }
    /// How many kinds were drawn.
    std::size_t Done() const { return done_.load(); }
    /// The listed kinds, in order.
    const std::vector<DrawKind>& Kinds() const { return kinds_; }
    /// True once the kind at `index` of the list was drawn.
    bool IsDone(std::size_t index) const { return drawn_[index].load(); }

private:
    struct Worker {
        SDL_Window* window = nullptr;
        SDL_GLContext context = nullptr;
        std::thread thread;
    };
    WarmUp() = default;
    void Run(Worker& worker);

    std::vector<DrawKind> kinds_;
    std::atomic<std::size_t> next_{0};
    std::atomic<std::size_t> done_{0};
    std::atomic<bool> stop_{false};
    std::unique_ptr<std::atomic<bool>[]> drawn_;
    std::vector<std::unique_ptr<Worker>> workers_;
};

}  // namespace rf::gl_detail
