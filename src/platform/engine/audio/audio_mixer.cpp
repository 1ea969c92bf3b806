/*
 * Turns named decibel settings into the gain factors of groups. A group keeps only a weak link to
 * its mixer and a parameter name, so Gain looks the value up at each call and a SetFloat shows in
 * the next one. ExposeParameter creates or overwrites an entry; SetFloat changes only entries that
 * already exist.
 */
#include "platform/engine/audio/audio_mixer.h"

#include <cmath>

#include "platform/device/log.h"

namespace engine {

namespace {
constexpr float kSilentDecibels = -80;
}

float AudioMixerGroup::Gain() const {
    auto m = mixer.lock();
    float decibels = 0;
    if (!m || volumeParameter.empty() || !m->GetFloat(volumeParameter, decibels)) return 1;
    if (decibels <= kSilentDecibels) return 0;
    // Decibels to an amplitude factor: -20 gives 10^-1 = 0.1, and +20 gives 10, so the result can
    // exceed 1.
    return std::pow(10.0f, decibels / 20);
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string groupName, std::string volumeParameter) {
    auto group = std::make_shared<AudioMixerGroup>();
    group->name = std::move(groupName);
    group->volumeParameter = std::move(volumeParameter);
    // Weak because the mixer owns its groups, and a strong link back would keep both alive for
    // good.
    group->mixer = weak_from_this();
    groups.push_back(group);
    return group;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view text) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> found;
    for (const auto& g : groups) {
        // An empty text is found in every name, so it returns all groups.
        if (g->Name().find(text) != std::string::npos) found.push_back(g);
    }
    return found;
}

void AudioMixer::ExposeParameter(std::string parameter, float value) {
    parameters[std::move(parameter)] = value;
}

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
    auto it = parameters.find(parameter);
    if (it == parameters.end()) {
        Log::Warning("Audio mixer '" + name + "' has no exposed parameter '" + std::string(parameter) + "'");
        return false;
    }
    it->second = value;
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
    auto it = parameters.find(parameter);
    if (it == parameters.end()) return false;
    value = it->second;
    return true;
}

}  // namespace engine
