/*
 * Builds an image's mesh as a whole or partly filled rectangle and remembers the settings it was
 * built from. ContentChanged compares those with the current ones, so a new field that alters the
 * mesh must also join the key.
 */
#include "engine/ui/UiImage.h"

#include "engine/core/scene/FieldTraits.h"
#include "engine/ui/UiFields.h"

RF_ENUM_NAMES(rf::ImageType, {"Simple", 0}, {"Filled", 1});
RF_ENUM_NAMES(rf::FillMethod, {"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3},
              {"Radial360", 4});

namespace rf {

RF_COMPONENT(UiImage) {
    t.Field("color", &UiImage::color);
    t.Field("raycastTarget", &UiImage::raycastTarget);
    t.Field("sprite", &UiImage::sprite);
    t.Field("type", &UiImage::type);
    // "type" names a component's class in scene files, so files set the image type by this name.
    t.Field("imageType", &UiImage::type);
    t.Field("fillMethod", &UiImage::fillMethod);
    t.Field("fillOrigin", &UiImage::fillOrigin);
    t.Field("fillAmount", &UiImage::fillAmount);
    t.Field("fillClockwise", &UiImage::fillClockwise);
}

// The sprite is compared by address, so swapping in another image counts as a change but editing
// the same image's pixels does not.
UiImage::Key UiImage::CurrentKey() const {
    return {sprite.get(), type, fillMethod, fillOrigin, fillAmount, fillClockwise};
}

bool UiImage::ContentChanged() {
    return CurrentKey() != built_;
}

void UiImage::BuildMesh(UiMesh& mesh, std::vector<Part>& parts, const rf::Rect& rect,
                        Color32 vertexColor) {
    built_ = CurrentKey();
    const rf::Rect uv{0, 0, 1, 1};
    if (type == ImageType::Filled) {
        BuildFilledRect(mesh, rect, uv, vertexColor, fillMethod, fillOrigin, fillAmount,
                        fillClockwise);
    } else {
        mesh.AddRect(rect, uv, vertexColor);
    }
    // The one part runs from index 0 to the mesh's end, and is empty when the fill shows nothing.
    parts.push_back({0, static_cast<uint32_t>(mesh.indices.size()), sprite});
}

}  // namespace rf
