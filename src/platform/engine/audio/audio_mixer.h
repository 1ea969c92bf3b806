#pragma once
// The audio mixer as content: groups that sources play through (music, effects, interface) and exposed float
// parameters that code sets, such as group volumes in decibels. Hold mixers in a shared_ptr: groups reach their
// mixer through it.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
public:
    const std::string& Name() const { return name; }
    // The exposed parameter that holds this group's volume in decibels; empty for none.
    const std::string& VolumeParameter() const { return volumeParameter; }
    std::shared_ptr<const AudioMixer> Mixer() const { return mixer.lock(); }
    // The group's volume as a factor: 1 at 0 dB or without a volume parameter, 0 at -80 dB or below.
    float Gain() const;

private:
    friend class AudioMixer;
    std::string name;
    std::string volumeParameter;
    std::weak_ptr<const AudioMixer> mixer;
};

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    explicit AudioMixer(std::string name = "Mixer") : name(std::move(name)) {}
    const std::string& Name() const { return name; }

    std::shared_ptr<AudioMixerGroup> AddGroup(std::string groupName, std::string volumeParameter = "");
    // Groups whose name contains the text, in the order added.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view text) const;

    // Makes a parameter settable, at its stored value.
    void ExposeParameter(std::string parameter, float value);
    // False, with a warning, for a parameter that is not exposed.
    bool SetFloat(std::string_view parameter, float value);
    bool GetFloat(std::string_view parameter, float& value) const;

private:
    std::string name;
    std::vector<std::shared_ptr<AudioMixerGroup>> groups;
    std::map<std::string, float, std::less<>> parameters;
};

}  // namespace engine
