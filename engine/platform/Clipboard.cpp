/*
 * Passes clipboard text through SDL while its video subsystem is up, and otherwise keeps it in
 * local_, which the SDL path neither reads nor updates.
 */
#include "engine/platform/Clipboard.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace rf {

std::string DesktopClipboard::GetText() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return local_;
    char* text = SDL_GetClipboardText();
    if (text == nullptr) return {};
    std::string result(text);
    // SDL allocated this text, so it goes back through SDL_free once copied.
    SDL_free(text);
    return result;
}

bool DesktopClipboard::SetText(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        local_ = text;
        return true;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning("Clipboard: text not set ({0})", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace rf
