#pragma once
// An interface image: a colour, an optional sprite, and an optional fill.

#include <memory>

#include "engine/ui/Graphic.h"

namespace rf {

/// How an image covers its rectangle.
enum class ImageType : int32_t { Simple = 0, Filled = 1 };

/// Draws its sprite (or plain colour) over its rectangle, or the part a fill amount shows.
class UiImage final : public Graphic {
public:
    std::shared_ptr<Image> sprite;                   ///< none: a plain colour
    ImageType type = ImageType::Simple;              ///< whole or filled
    FillMethod fillMethod = FillMethod::Horizontal;  ///< how a filled image fills
    int fillOrigin = 0;                              ///< meaning per method, see FillMethod
    float fillAmount = 1.0f;                         ///< 0..1
    bool fillClockwise = true;                       ///< direction of radial fills

    /// Shows another sprite (none for a plain colour).
    void SetSprite(std::shared_ptr<Image> image) { sprite = std::move(image); }

protected:
    void BuildMesh(UiMesh& mesh, std::vector<Part>& parts, const rf::Rect& rect,
                   Color32 vertexColor) override;
    bool ContentChanged() override;

private:
    struct Key {
        const Image* sprite = nullptr;
        ImageType type = ImageType::Simple;
        FillMethod method = FillMethod::Horizontal;
        int origin = 0;
        float amount = 1.0f;
        bool clockwise = true;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey() const;
    Key built_;
};

}  // namespace rf
