#include "engine/input/KeyCode.h"

#include "engine/core/Ascii.h"

namespace rf {
namespace {

struct KeyRow {
    KeyCode key;
    std::string_view name;
    SDL_Keycode sdl;
};

constexpr KeyRow kKeys[] = {
    {KeyCode::None, "None", SDLK_UNKNOWN},
    {KeyCode::Backspace, "Backspace", SDLK_BACKSPACE},
    {KeyCode::Tab, "Tab", SDLK_TAB},
    {KeyCode::Clear, "Clear", SDLK_CLEAR},
    {KeyCode::Return, "Return", SDLK_RETURN},
    {KeyCode::Pause, "Pause", SDLK_PAUSE},
    {KeyCode::Escape, "Escape", SDLK_ESCAPE},
    {KeyCode::Space, "Space", SDLK_SPACE},
    {KeyCode::Quote, "Quote", SDLK_QUOTE},
    {KeyCode::Comma, "Comma", SDLK_COMMA},
    {KeyCode::Minus, "Minus", SDLK_MINUS},
    {KeyCode::Period, "Period", SDLK_PERIOD},
    {KeyCode::Slash, "Slash", SDLK_SLASH},
    {KeyCode::Digit0, "Digit0", SDLK_0},
    {KeyCode::Digit1, "Digit1", SDLK_1},
    {KeyCode::Digit2, "Digit2", SDLK_2},
    {KeyCode::Digit3, "Digit3", SDLK_3},
    {KeyCode::Digit4, "Digit4", SDLK_4},
    {KeyCode::Digit5, "Digit5", SDLK_5},
    {KeyCode::Digit6, "Digit6", SDLK_6},
    {KeyCode::Digit7, "Digit7", SDLK_7},
    {KeyCode::Digit8, "Digit8", SDLK_8},
    {KeyCode::Digit9, "Digit9", SDLK_9},
    {KeyCode::Semicolon, "Semicolon", SDLK_SEMICOLON},
    {KeyCode::Equals, "Equals", SDLK_EQUALS},
    {KeyCode::LeftBracket, "LeftBracket", SDLK_LEFTBRACKET},
    {KeyCode::Backslash, "Backslash", SDLK_BACKSLASH},
    {KeyCode::RightBracket, "RightBracket", SDLK_RIGHTBRACKET},
    {KeyCode::BackQuote, "BackQuote", SDLK_BACKQUOTE},
    {KeyCode::A, "A", SDLK_a},
    {KeyCode::B, "B", SDLK_b},
    {KeyCode::C, "C", SDLK_c},
    {KeyCode::D, "D", SDLK_d},
    {KeyCode::E, "E", SDLK_e},
    {KeyCode::F, "F", SDLK_f},
    {KeyCode::G, "G", SDLK_g},
    {KeyCode::H, "H", SDLK_h},
    {KeyCode::I, "I", SDLK_i},
    {KeyCode::J, "J", SDLK_j},
    {KeyCode::K, "K", SDLK_k},
    {KeyCode::L, "L", SDLK_l},
    {KeyCode::M, "M", SDLK_m},
    {KeyCode::N, "N", SDLK_n},
    {KeyCode::O, "O", SDLK_o},
    {KeyCode::P, "P", SDLK_p},
    {KeyCode::Q, "Q", SDLK_q},
    {KeyCode::R, "R", SDLK_r},
    {KeyCode::S, "S", SDLK_s},
    {KeyCode::T, "T", SDLK_t},
    {KeyCode::U, "U", SDLK_u},
    {KeyCode::V, "V", SDLK_v},
    {KeyCode::W, "W", SDLK_w},
    {KeyCode::X, "X", SDLK_x},
    {KeyCode::Y, "Y", SDLK_y},
    {KeyCode::Z, "Z", SDLK_z},
    {KeyCode::Delete, "Delete", SDLK_DELETE},
    {KeyCode::Keypad0, "Keypad0", SDLK_KP_0},
    {KeyCode::Keypad1, "Keypad1", SDLK_KP_1},
    {KeyCode::Keypad2, "Keypad2", SDLK_KP_2},
    {KeyCode::Keypad3, "Keypad3", SDLK_KP_3},
    {KeyCode::Keypad4, "Keypad4", SDLK_KP_4},
    {KeyCode::Keypad5, "Keypad5", SDLK_KP_5},
    {KeyCode::Keypad6, "Keypad6", SDLK_KP_6},
    {KeyCode::Keypad7, "Keypad7", SDLK_KP_7},
    {KeyCode::Keypad8, "Keypad8", SDLK_KP_8},
    {KeyCode::Keypad9, "Keypad9", SDLK_KP_9},
    {KeyCode::KeypadPeriod, "KeypadPeriod", SDLK_KP_PERIOD},
    {KeyCode::KeypadDivide, "KeypadDivide", SDLK_KP_DIVIDE},
    {KeyCode::KeypadMultiply, "KeypadMultiply", SDLK_KP_MULTIPLY},
    {KeyCode::KeypadMinus, "KeypadMinus", SDLK_KP_MINUS},
    {KeyCode::KeypadPlus, "KeypadPlus", SDLK_KP_PLUS},
    {KeyCode::KeypadEnter, "KeypadEnter", SDLK_KP_ENTER},
    {KeyCode::KeypadEquals, "KeypadEquals", SDLK_KP_EQUALS},
    {KeyCode::UpArrow, "UpArrow", SDLK_UP},
    {KeyCode::DownArrow, "DownArrow", SDLK_DOWN},
    {KeyCode::RightArrow, "RightArrow", SDLK_RIGHT},
    {KeyCode::LeftArrow, "LeftArrow", SDLK_LEFT},
    {KeyCode::Insert, "Insert", SDLK_INSERT},
    {KeyCode::Home, "Home", SDLK_HOME},
    {KeyCode::End, "End", SDLK_END},
    {KeyCode::PageUp, "PageUp", SDLK_PAGEUP},
    {KeyCode::PageDown, "PageDown", SDLK_PAGEDOWN},
    {KeyCode::F1, "F1", SDLK_F1},
    {KeyCode::F2, "F2", SDLK_F2},
    {KeyCode::F3, "F3", SDLK_F3},
    {KeyCode::F4, "F4", SDLK_F4},
    {KeyCode::F5, "F5", SDLK_F5},
    {KeyCode::F6, "F6", SDLK_F6},
    {KeyCode::F7, "F7", SDLK_F7},
    {KeyCode::F8, "F8", SDLK_F8},
    {KeyCode::F9, "F9", SDLK_F9},
    {KeyCode::F10, "F10", SDLK_F10},
    {KeyCode::F11, "F11", SDLK_F11},
    {KeyCode::F12, "F12", SDLK_F12},
    {KeyCode::F13, "F13", SDLK_F13},
    {KeyCode::F14, "F14", SDLK_F14},
    {KeyCode::F15, "F15", SDLK_F15},
    {KeyCode::NumLock, "NumLock", SDLK_NUMLOCKCLEAR},
    {KeyCode::CapsLock, "CapsLock", SDLK_CAPSLOCK},
    {KeyCode::ScrollLock, "ScrollLock", SDLK_SCROLLLOCK},
    {KeyCode::RightShift, "RightShift", SDLK_RSHIFT},
    {KeyCode::LeftShift, "LeftShift", SDLK_LSHIFT},
    {KeyCode::RightControl, "RightControl", SDLK_RCTRL},
    {KeyCode::LeftControl, "LeftControl", SDLK_LCTRL},
    {KeyCode::RightAlt, "RightAlt", SDLK_RALT},
    {KeyCode::LeftAlt, "LeftAlt", SDLK_LALT},
    {KeyCode::LeftSuper, "LeftSuper", SDLK_LGUI},
    {KeyCode::RightSuper, "RightSuper", SDLK_RGUI},
    {KeyCode::Help, "Help", SDLK_HELP},
    {KeyCode::Print, "Print", SDLK_PRINTSCREEN},
    {KeyCode::SysReq, "SysReq", SDLK_SYSREQ},
    {KeyCode::Menu, "Menu", SDLK_MENU},
};

}  // namespace

KeyCode KeyFromSdl(SDL_Keycode key) {
    // Android reports its back button as this key; the game treats it as Escape.
    if (key == SDLK_AC_BACK) return KeyCode::Escape;
    if (key == SDLK_RETURN2) return KeyCode::Return;
    for (const KeyRow& row : kKeys) {
        if (row.sdl == key) return row.key;
    }
    return KeyCode::None;
}

std::optional<KeyCode> KeyFromName(std::string_view name) {
    for (const KeyRow& row : kKeys) {
        if (AsciiEqualsNoCase(row.name, name)) return row.key;
    }
    return std::nullopt;
}

std::optional<KeyCode> KeyFromCode(int32_t code) {
    for (const KeyRow& row : kKeys) {
        if (static_cast<int32_t>(row.key) == code) return row.key;
    }
    return std::nullopt;
}

std::string_view KeyName(KeyCode key) {
    for (const KeyRow& row : kKeys) {
        if (row.key == key) return row.name;
    }
    return "None";
}

}  // namespace rf
