// Image fill clamping and native sizes.
#include "platform/ui/image.h"

#include <cmath>
#include <filesystem>
#include <memory>

#include "platform/engine/node.h"
#include "platform/engine/reset_registry.h"
#include "platform/engine/resources.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/rect_transform.h"

namespace engine {

namespace {

struct NaturalSizes {
    NaturalSizes() {
        ResetRegistry::Register([this] {
            source = nullptr;
            library.reset();
        });
    }
    std::function<Vec2(std::string_view)> source;
    // The content folder's sprite descriptions, read when first asked for.
    std::unique_ptr<SpriteLibrary> library;
    std::filesystem::path libraryRoot;
};

NaturalSizes& Sizes() {
    static NaturalSizes sizes;
    return sizes;
}

}  // namespace

void Image::SetFillAmount(float amount) {
    fillAmount = std::isnan(amount) ? 0.0f : Clamp01(amount);
}

void Image::SetNativeSize() {
    if (sprite.empty()) return;
    if (auto* rect = GetNode()->GetComponent<RectTransform>()) rect->SetSizeDelta(NaturalSize(sprite));
}

Vec2 Image::NaturalSize(std::string_view id) {
    NaturalSizes& sizes = Sizes();
    if (sizes.source) return sizes.source(id);
    if (!sizes.library || sizes.libraryRoot != Resources::ContentRoot()) {
        sizes.library = std::make_unique<SpriteLibrary>();
        sizes.library->LoadDefault();
        sizes.libraryRoot = Resources::ContentRoot();
    }
    return sizes.library->NaturalSize(id);
}

void Image::SetNaturalSizeSource(std::function<Vec2(std::string_view)> source) {
    Sizes().source = std::move(source);
}

}  // namespace engine
