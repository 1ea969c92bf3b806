#pragma once
// Animation content read from JSON files: clips, animator controllers and skeletons by name, so that scene
// builders look them up instead of building them in code. A file holds
//   {"clips": [clip...], "controllers": [controller...], "skeletons": [skeleton...]}
// in the forms of AnimationClip::FromJson, AnimatorController::FromJson (states name clips of this library or
// earlier files, or hold their own) and SkeletonData::FromJson.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/animation_clip.h"
#include "platform/engine/animator_controller.h"
#include "platform/engine/skeleton_animation.h"

namespace engine {

class AnimationLibrary {
public:
    // Adds what the text holds; a malformed entry is skipped with an error line. False when the text is not a
    // JSON object or an entry was skipped (a refused transition only logs: its controller loads without it).
    // A later entry of the same name replaces the earlier one.
    bool LoadJson(std::string_view text, std::string_view source = "animation content");
    // A file under the content folder (Resources::LoadText).
    bool LoadFile(std::string_view relativePath);

    void AddClip(std::shared_ptr<const AnimationClip> clip);
    void AddController(std::shared_ptr<const AnimatorController> controller);
    void AddSkeleton(std::shared_ptr<const SkeletonData> skeleton);

    // Null when missing.
    std::shared_ptr<const AnimationClip> Clip(std::string_view name) const;
    std::shared_ptr<const AnimatorController> Controller(std::string_view name) const;
    std::shared_ptr<const SkeletonData> Skeleton(std::string_view name) const;

private:
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers;
    std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> skeletons;
};

}  // namespace engine
