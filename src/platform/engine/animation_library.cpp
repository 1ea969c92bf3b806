/*
 * Fills three maps, keyed by name, from JSON text or from objects handed in, and answers lookups
 * from them. LoadFile fetches the text and leaves the rest to LoadJson, which sends each entry
 * through its type's FromJson and then the matching Add method. Clips are read before controllers
 * because controllers look up clips by name in this same library. Entries are shared pointers, so
 * one that is replaced lives on for whoever still holds it.
 */
#include "platform/engine/animation_library.h"

#include <nlohmann/json.hpp>

#include "platform/device/log.h"
#include "platform/engine/resources.h"

namespace engine {

namespace {
template <class Map>
typename Map::mapped_type Lookup(const Map& map, std::string_view name) {
    // The maps compare with std::less<>, so find takes the string_view without building a
    // std::string.
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
}
}  // namespace

void AnimationLibrary::AddClip(std::shared_ptr<const AnimationClip> clip) {
    // std::move is only a cast here; the pointer is emptied by the assignment itself, after the
    // name has been read through it for the key.
    if (clip) clips[clip->name] = std::move(clip);
}

void AnimationLibrary::AddController(std::shared_ptr<const AnimatorController> controller) {
    if (controller) controllers[controller->Name()] = std::move(controller);
}

void AnimationLibrary::AddSkeleton(std::shared_ptr<const SkeletonData> skeleton) {
    if (skeleton) skeletons[skeleton->name] = std::move(skeleton);
}

std::shared_ptr<const AnimationClip> AnimationLibrary::Clip(std::string_view name) const {
    return Lookup(clips, name);
}

std::shared_ptr<const AnimatorController> AnimationLibrary::Controller(std::string_view name) const {
    return Lookup(controllers, name);
}

std::shared_ptr<const SkeletonData> AnimationLibrary::Skeleton(std::string_view name) const {
    return Lookup(skeletons, name);
}

bool AnimationLibrary::LoadJson(std::string_view text, std::string_view source) {
    // With false as the last argument bad text throws no exception but yields a discarded value,
    // tested next.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Error("Animation content " + std::string(source) + " is not a JSON object; nothing loaded");
        return false;
    }
    bool complete = true;
    auto each = [&](const char* key, auto&& read) {
        auto it = json.find(key);
        if (it == json.end()) return;
        if (!it->is_array()) {
            Log::Error("Animation content " + std::string(source) + ": '" + key + "' is not a list");
            complete = false;
            return;
        }
        // read stands first so that it runs even after an earlier failure; the other way round, &&
        // would skip every entry after the first bad one.
        for (const auto& entry : *it) complete = read(entry) && complete;
    };
    each("clips", [&](const nlohmann::json& j) {
        auto clip = AnimationClip::FromJson(j, source);
        // Passed as a copy because the result is still tested below; AddClip ignores null.
        AddClip(clip);
        return clip != nullptr;
    });
    each("controllers", [&](const nlohmann::json& j) {
        // The lookup sees clips from this text as well as those added earlier, and a clip of the
        // same name in this text has already replaced the older one.
        auto controller = AnimatorController::FromJson(
            j, [this](std::string_view name) { return Clip(name); }, source);
        AddController(controller);
        return controller != nullptr;
    });
    each("skeletons", [&](const nlohmann::json& j) {
        auto skeleton = SkeletonData::FromJson(j, source);
        AddSkeleton(skeleton);
        return skeleton != nullptr;
    });
    return complete;
}

bool AnimationLibrary::LoadFile(std::string_view relativePath) {
    auto text = Resources::LoadText(relativePath);
    if (!text) {
        Log::Error("Animation content '" + std::string(relativePath) + "' could not be read");
        return false;
    }
    return LoadJson(*text, relativePath);
}

}  // namespace engine
