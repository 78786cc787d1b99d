/*
 * Numbers the speaker's pictures from 0 to 4 and pairs each value with the name it is known by in
 * text.
 */
#pragma once

#include <array>

#include "foundation/text/EnumNames.h"

// The picture of the tutorial's speaker.
enum class SpeakerEmotion : int {
    Neutral = 0,
    InLove = 1,
    Sad = 2,
    Surprised = 3,
    Puzzled = 4,
};

// A new picture needs a row here as well as its enum value.
template <>
struct KeloUtilities::EnumNames<SpeakerEmotion> {
    using E = KeloUtilities::EnumEntry<SpeakerEmotion>;
    static constexpr std::array ENTRIES{
        E{SpeakerEmotion::Neutral, "Neutral"}, E{SpeakerEmotion::InLove, "InLove"},
        E{SpeakerEmotion::Sad, "Sad"},         E{SpeakerEmotion::Surprised, "Surprised"},
        E{SpeakerEmotion::Puzzled, "Puzzled"},
    };
};
