#pragma once
// The engine's one font library, shared by 3D labels and interface texts.

#include <memory>

#include "engine/core/Engine.h"
#include "engine/text/FontLibrary.h"

namespace rf {

/// Owns the fonts of the running engine; they open on first use and close at shutdown, before
/// SDL2_ttf stops.
class TextSystem final : public EngineSystem {
public:
    void OnShutdown() override;

    /// The fonts of the running engine, or nullptr when there is none.
    static FontLibrary* Fonts();

    /// This engine's fonts (opened on first use).
    FontLibrary& Library();

private:
    std::unique_ptr<FontLibrary> fonts_;
};

}  // namespace rf
