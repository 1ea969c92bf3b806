// Image fill clamping and native sizes.
#include "platform/ui/image.h"

#include <cmath>
#include <filesystem>
#include <future>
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
            if (pending.valid()) pending.wait();
            pending = {};
            library.reset();
        });
    }
    std::function<Vec2(std::string_view)> source;
    // The content folder's sprite descriptions, read when first asked for; renderers without a library of
    // their own draw from it too, so the file is read once.
    std::shared_ptr<SpriteLibrary> library;
    std::filesystem::path libraryRoot;
    // Descriptions being read on a worker since the start-up, taken at the first question.
    std::future<std::shared_ptr<SpriteLibrary>> pending;
    std::filesystem::path pendingRoot;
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
    return ContentSprites()->NaturalSize(id);
}

std::shared_ptr<SpriteLibrary> Image::ContentSprites() {
    NaturalSizes& sizes = Sizes();
    if (sizes.pending.valid()) {
        std::shared_ptr<SpriteLibrary> read = sizes.pending.get();
        if (sizes.pendingRoot == Resources::ContentRoot()) {
            sizes.library = std::move(read);
            sizes.libraryRoot = sizes.pendingRoot;
        }
    }
    if (!sizes.library || sizes.libraryRoot != Resources::ContentRoot()) {
        sizes.library = std::make_shared<SpriteLibrary>();
        sizes.library->LoadDefault();
        sizes.libraryRoot = Resources::ContentRoot();
    }
    return sizes.library;
}

void Image::PreloadNaturalSizes() {
    NaturalSizes& sizes = Sizes();
    if (sizes.pending.valid() || (sizes.library && sizes.libraryRoot == Resources::ContentRoot())) return;
    sizes.pendingRoot = Resources::ContentRoot();
    sizes.pending = std::async(std::launch::async, [] {
        auto library = std::make_shared<SpriteLibrary>();
        library->LoadDefault();
        return library;
    });
}

void Image::SetNaturalSizeSource(std::function<Vec2(std::string_view)> source) {
    Sizes().source = std::move(source);
}

}  // namespace engine
