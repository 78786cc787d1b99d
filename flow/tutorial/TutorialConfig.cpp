/*
 * Turns the speaker JSON into a list of emotion and sprite pairs and looks entries up by emotion.
 * FromJson checks the shape at each level before reading values, and keeps the entries in file
 * order, which GetSpeakerInfo relies on.
 */
#include "flow/tutorial/TutorialConfig.h"

#include "board/level/ContentReader.h"
#include "engine/core/Exceptions.h"

TutorialConfig TutorialConfig::FromJson(const nlohmann::ordered_json& json) {
    const ContentReader asset(json, ResourcePath());
    asset.ExpectObject();
    asset.ExpectOnlyKeys({"speakerInfos"});
    const ContentReader list = asset.Child("speakerInfos");
    TutorialConfig result;
    const std::size_t count = list.ExpectArray();
    for (std::size_t index = 0; index < count; ++index) {
        const ContentReader entry = list.Element(index);
        entry.ExpectObject();
        entry.ExpectOnlyKeys({"emotion", "emotionSprite"});
        TutorialSpeakerInfo info;
        info.emotion = entry.Child("emotion").AsEnum<SpeakerEmotion>();
        info.emotionSprite = entry.Child("emotionSprite").AsString();
        result.speakerInfos.push_back(std::move(info));
    }
    return result;
}

// Duplicates are not refused on loading; the earlier one wins here. The reference points into
// speakerInfos, so it holds only while that vector is unchanged.
const TutorialSpeakerInfo& TutorialConfig::GetSpeakerInfo(SpeakerEmotion emotion) const {
    for (const TutorialSpeakerInfo& info : speakerInfos)
        if (info.emotion == emotion)
            return info;
    if (speakerInfos.empty())
        throw engine::ArgumentOutOfRangeException("speakerInfos",
                                                  "The tutorial speaker table is empty");
    return speakerInfos.front();
}
