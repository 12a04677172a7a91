#pragma once
// How a window becomes fullscreen where it runs: by the window system, by covering the display
// itself (an X server with no window manager that handles fullscreen), or not at all.

#include <string>

struct SDL_Window;

namespace rf {

class InputState;

/// The ways a window can fill its display.
enum class FullscreenWay {
    WindowSystem,  ///< the window system switches (a desktop, or an X window manager)
    CoverDisplay,  ///< the window moves and grows over the display's bounds on its own
    Unavailable,   ///< no display to fill (the offscreen and dummy video drivers)
};

/// The way for a window on the running video driver. On X it asks the window manager, each
/// time, whether it handles fullscreen requests: without one, such a request goes unanswered
/// while the window system believes the window grew.
FullscreenWay FullscreenWayFor(SDL_Window* window);

/// The name of the running video driver ("none" before video starts).
std::string VideoDriverName();

/// True in the frame the fullscreen toggle is pressed: F11, or Enter (or keypad Enter) with
/// Alt held.
bool IsFullscreenToggle(const InputState& input);

}  // namespace rf
