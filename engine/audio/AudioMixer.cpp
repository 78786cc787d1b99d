/*
 * Turns a JSON list of named groups into a volume tree and keeps a bound sound output supplied
 * with the resulting volumes. FromJson checks the asset field by field and throws at the first
 * problem; the groups it stores have unique, non-empty names and parents that come earlier in the
 * list. The lookups and the climb in EffectiveVolume rely on those rules. Bind and SetVolume both
 * end in Push, which sends each group's product of volumes up to the root, so the output receives
 * finished numbers.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioVolume.h"
#include "engine/audio/IAudio.h"
#include "engine/core/Exceptions.h"

namespace engine {

namespace {

constexpr std::array<std::string_view, 1> ASSET_FIELDS = {"groups"};
constexpr std::array<std::string_view, 3> GROUP_FIELDS = {"name", "parent", "volume"};

// Builds the errors of one asset: every message names the asset and the field.
class MixerErrors {
public:
    explicit MixerErrors(std::string_view source) : _source(source) {}

    // Since this never returns, the checks that call it need no else branch and may use the value
    // right after.
    [[noreturn]] void Fail(std::string_view field, std::string_view problem) const {
        throw ResourceException("Audio mixer '" + _source + "': " + std::string(field) + ": " +
                                std::string(problem));
    }

    template <std::size_t N>
    void RequireKnownFields(const nlohmann::ordered_json& object, std::string_view where,
                            const std::array<std::string_view, N>& known) const {
        // A misspelt key is an error rather than being ignored: "volum" in the third group is
        // reported as "groups[2].volum", with the known names listed. At the top level, where the
        // prefix is empty, the key stands alone.
        for (const auto& [key, value] : object.items()) {
            if (std::find(known.begin(), known.end(), key) != known.end())
                continue;
            std::string list;
            for (std::string_view name : known)
                list += (list.empty() ? "" : ", ") + std::string(name);
            const std::string field = where.empty() ? key : std::string(where) + "." + key;
            Fail(field, "unknown field (known: " + list + ")");
        }
    }

private:
    std::string _source;
};

// Gives "groups[2]" for the entry itself and "groups[2].name" for one of its fields.
std::string GroupField(std::size_t index, std::string_view field = {}) {
    std::string text = "groups[" + std::to_string(index) + "]";
    return field.empty() ? text : text + "." + std::string(field);
}

std::string ReadName(const nlohmann::ordered_json& group, std::size_t index,
                     const MixerErrors& errors) {
    const std::string field = GroupField(index, "name");
    if (!group.contains("name"))
        errors.Fail(field, "missing");
    if (!group["name"].is_string())
        errors.Fail(field, "must be a string");
    std::string name = group["name"].get<std::string>();
    if (name.empty())
        errors.Fail(field, "must not be empty");
    // FindMatchingGroups treats '/' as the boundary between names, so a slash inside a name would
    // make paths ambiguous.
    if (name.find('/') != std::string::npos)
        errors.Fail(field, "must not contain '/' (it separates the names of a group's path)");
    return name;
}

float ReadVolume(const nlohmann::ordered_json& group, std::size_t index,
                 const MixerErrors& errors) {
    // A group without a volume passes its parent's level through unchanged.
    if (!group.contains("volume"))
        return 1.0f;
    const std::string field = GroupField(index, "volume");
    const auto& value = group["volume"];
    if (!value.is_number())
        errors.Fail(field, "must be a number");
    const double volume = value.get<double>();
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
    if (!(volume >= 0.0 && volume <= 1.0)) {
        std::ostringstream problem;
        problem << "must lie between 0 and 1, not " << volume;
        errors.Fail(field, problem.str());
    }
    return static_cast<float>(volume);
}

}  // namespace

AudioMixer AudioMixer::FromJson(const nlohmann::ordered_json& json, std::string_view source) {
    const MixerErrors errors(source);
    if (!json.is_object())
        errors.Fail("(asset)", "must be a JSON object with a \"groups\" array");
    errors.RequireKnownFields(json, "", ASSET_FIELDS);
    if (!json.contains("groups"))
        errors.Fail("groups", "missing");
    const auto& groups = json["groups"];
    if (!groups.is_array())
        errors.Fail("groups", "must be an array");
    if (groups.empty())
        errors.Fail("groups", "must list at least the root group");

    AudioMixer mixer;
    mixer._source = std::string(source);
    for (std::size_t index = 0; index < groups.size(); ++index) {
        const auto& entry = groups[index];
        if (!entry.is_object())
            errors.Fail(GroupField(index), "must be an object");
        errors.RequireKnownFields(entry, GroupField(index), GROUP_FIELDS);
        AudioMixerGroup group;
        group.name = ReadName(entry, index, errors);
        // Names must be unique in the whole tree, not just among siblings, because FindGroup
        // searches by bare name and parents are given that way.
        for (std::size_t earlier = 0; earlier < mixer._groups.size(); ++earlier) {
            if (mixer._groups[earlier].name == group.name)
                errors.Fail(GroupField(index, "name"),
                            "'" + group.name + "' is already the name of " + GroupField(earlier));
        }
        const std::string parentField = GroupField(index, "parent");
        if (index == 0 && entry.contains("parent"))
            errors.Fail(parentField, "the first group is the root and has no parent");
        if (index > 0) {
            if (!entry.contains("parent"))
                errors.Fail(parentField, "missing (every group but the first names its parent)");
            if (!entry["parent"].is_string())
                errors.Fail(parentField, "must be a string");
            group.parent = entry["parent"].get<std::string>();
            // The search sees just the groups stored so far, so a group cannot name itself or a
            // later one and no cycle can form. The pointer leads into the vector and must be used
            // before the push_back below, which may move the elements.
            const AudioMixerGroup* parent = mixer.FindGroup(group.parent);
            if (!parent)
                errors.Fail(parentField,
                            "no group '" + group.parent + "' is declared before this one");
            group.path = parent->path + "/";
        }
        // The root's path is its name; a group "Music" under a root "Master" gets "Master/Music".
        group.path += group.name;
        group.volume = ReadVolume(entry, index, errors);
        mixer._groups.push_back(std::move(group));
    }
    return mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::Load(std::string_view resourcePath) {
    // A missing or malformed asset throws; this never returns null.
    return std::make_shared<AudioMixer>(FromJson(Resources::LoadJson(resourcePath), resourcePath));
}

const AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    auto found = std::find_if(_groups.begin(), _groups.end(),
                              [&](const AudioMixerGroup& group) { return group.name == name; });
    // The pointer leads into the mixer's own list and must not outlive it.
    return found == _groups.end() ? nullptr : &*found;
}

std::vector<const AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<const AudioMixerGroup*> found;
    // Every path ends with the empty string, so it is answered up front with no groups.
    if (subPath.empty())
        return found;
    for (const AudioMixerGroup& group : _groups) {
        const std::string_view path = group.path;
        const bool whole = path == subPath;
        // The character before the tail must be a slash, so that whole names match. For
        // "Master/Music/Boss" (17 characters), "Music/Boss" (10) matches because index 6 is '/',
        // while "usic/Boss" does not. "Music" alone does not match that path either, as it is not
        // at the end.
        const bool tail = path.size() > subPath.size() && path.ends_with(subPath) &&
                          path[path.size() - subPath.size() - 1] == '/';
        if (whole || tail)
            found.push_back(&group);
    }
    return found;
}

float AudioMixer::Volume(std::string_view group) const {
    return Require(group).volume;
}

void AudioMixer::SetVolume(std::string_view group, float volume) {
    Require(group).volume = ClampVolume(volume);
    // All groups are sent again, because a change to one also alters every group below it.
    Push();
}

float AudioMixer::EffectiveVolume(std::string_view group) const {
    float volume = 1.0f;
    // Climbs from the group to the root: 0.5 under a parent at 0.8 under a root at 1 gives 0.4.
    // The root's parent is empty and no group has an empty name, so FindGroup returns null there
    // and the loop ends.
    for (const AudioMixerGroup* at = &Require(group); at; at = FindGroup(at->parent))
        volume *= at->volume;
    return volume;
}

void AudioMixer::Bind(const std::shared_ptr<IAudio>& audio) {
    _audio = audio;
    // A newly bound output gets the current volumes at once, without waiting for the next change.
    Push();
}

AudioMixerGroup& AudioMixer::Require(std::string_view group) {
    // as_const selects the const overload; without it this function would call itself forever.
    // Casting const away is valid because this mixer is not const here.
    return const_cast<AudioMixerGroup&>(std::as_const(*this).Require(group));
}

const AudioMixerGroup& AudioMixer::Require(std::string_view group) const {
    const AudioMixerGroup* found = FindGroup(group);
    // An unknown name throws here, whereas FindGroup returns null for it.
    if (!found)
        throw ArgumentException(
            "Audio mixer '" + _source + "' has no group '" + std::string(group) + "'", "group");
    return *found;
}

void AudioMixer::Push() const {
    // The mixer does not keep the output alive. Locking holds it for the length of the loop, and
    // an output that was never bound or is already gone makes this a no-op.
    std::shared_ptr<IAudio> audio = _audio.lock();
    if (!audio)
        return;
    for (const AudioMixerGroup& group : _groups)
        audio->SetGroupVolume(group.name, EffectiveVolume(group.name));
}

}  // namespace engine
