#pragma once

#include <string>

#include "board/level/SpeakerEmotion.h"

// The picture the tutorial's speaker shows with one emotion: a sprite resource path.
struct TutorialSpeakerInfo {
    SpeakerEmotion emotion = SpeakerEmotion::Neutral;
    std::string emotionSprite;

    friend bool operator==(const TutorialSpeakerInfo&, const TutorialSpeakerInfo&) = default;
};
