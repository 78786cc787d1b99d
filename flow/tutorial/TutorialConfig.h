#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "flow/tutorial/TutorialSpeakerInfo.h"
#include "foundation/singletons/ScriptableObjectSingleton.h"

// The tutorial speaker's pictures, read from "ScriptableObjectSingletons/TutorialConfig":
//
//   { "speakerInfos": [ { "emotion": "Neutral",
//                         "emotionSprite": "Sprites/Tutorial/SpeakerNeutral" } ] }
//
// Each entry names its emotion (a name or its number) and a sprite path; both are
// required, so a typo is refused naming the field (the engine then logs it and uses
// the default, which has no pictures).
class TutorialConfig : public ScriptableObjectSingleton<TutorialConfig> {
public:
    static TutorialConfig FromJson(const nlohmann::ordered_json& json);

    // The first entry for the emotion; the table's first entry when none is for it.
    // engine::ArgumentOutOfRangeException when the table is empty.
    const TutorialSpeakerInfo& GetSpeakerInfo(SpeakerEmotion emotion) const;

    std::vector<TutorialSpeakerInfo> speakerInfos;
};
