#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class IAudio;

// One group of a mixer: sources routed to it are scaled by its volume and by
// the volumes of every group above it.
struct AudioMixerGroup {
    std::string name;
    // Empty for the root.
    std::string parent;
    float volume = 1;
    // The names from the root down, joined by '/': "Master/Music/MusicMap".
    std::string path;
};

// A tree of named groups with volumes, loaded from a JSON data asset:
//
//   { "groups": [ { "name": "Master", "volume": 1 },
//                 { "name": "SFX", "parent": "Master", "volume": 0.8 } ] }
//
// The first group is the root and has no parent; every other group names a
// parent declared before it (so there are no cycles). "volume" is optional
// (1) and lies in 0..1. A broken asset throws ResourceException naming the
// asset and the field.
//
// Bound to an audio output, the mixer keeps the output's group volumes equal
// to each group's effective volume (its own times its ancestors').
class AudioMixer {
public:
    static AudioMixer FromJson(const nlohmann::ordered_json& json, std::string_view source);
    static std::shared_ptr<AudioMixer> Load(std::string_view resourcePath);

    const std::string& Source() const { return _source; }
    const std::vector<AudioMixerGroup>& Groups() const { return _groups; }
    const AudioMixerGroup& Root() const { return _groups.front(); }
    const AudioMixerGroup* FindGroup(std::string_view name) const;
    // Groups whose path is `subPath` or ends with "/" + `subPath`, in declared
    // order: "MusicMap" and "Music/MusicMap" both find "Master/Music/MusicMap".
    std::vector<const AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;

    // Unknown group names throw ArgumentException.
    float Volume(std::string_view group) const;
    void SetVolume(std::string_view group, float volume);
    float EffectiveVolume(std::string_view group) const;

    // Pushes every group's effective volume to `audio` now and after every
    // change. The mixer does not keep the output alive.
    void Bind(const std::shared_ptr<IAudio>& audio);

private:
    AudioMixer() = default;
    AudioMixerGroup& Require(std::string_view group);
    const AudioMixerGroup& Require(std::string_view group) const;
    void Push() const;

    std::string _source;
    std::vector<AudioMixerGroup> _groups;
    std::weak_ptr<IAudio> _audio;
};

}  // namespace engine
