#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "home/leaderboard/Leaderboard.h"

namespace engine {
class Graphic;
class Image;
class RectTransform;
class Text;
}  // namespace engine

// One row of the leaderboard list: "rank. name", the rank's title and icon,
// and the score; the local player's row has its own fill colour and shows
// the local nickname. Names come from other players through the service, so
// they are shown as plain text, cleaned of control characters and clipped.
class LeaderboardEntry : public engine::Behaviour {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/UI/LeaderboardEntry";
    static constexpr std::size_t MAX_NAME_CHARACTERS = 16;
    static constexpr const char* DEFAULT_RANK_SUBTITLE = "red shirt";
    static constexpr const char* DEFAULT_RANK_SPRITE = "Sprites/UI/Leaderboard/RankDefault";

    struct Parts {
        engine::Text* nameAndRank = nullptr;
        engine::Text* subtitle = nullptr;
        engine::Text* score = nullptr;
        engine::Graphic* fill = nullptr;
        engine::Image* rankImage = nullptr;
        engine::Color yourEntryColor;
        engine::Color defaultEntryColor;
    };
    void SetParts(const Parts& parts);

    // The row's template under PREFAB_PATH (registered once).
    static void RegisterTemplate();

    // Shows `entryInfo` at 1-based `position`; a non-negative overrideScore
    // replaces the entry's score.
    void ShowEntry(int position, const Leaderboard::Entry& entryInfo, int overrideScore);
    // Shows the stored local nickname again (after the player renamed).
    void NickNameUpdated();

    // The rank's icon and title from PlayerNamesConfig, or the defaults.
    std::string GetRankIcon() const;
    std::string GetRankSubtitle() const;

    // Control characters dropped, malformed bytes replaced, at most
    // MAX_NAME_CHARACTERS characters (an ellipsis marks a cut).
    static std::string DisplayName(const std::string& name);

    int Rank() const { return _leaderBoardRank; }
    const Leaderboard::Entry& Entry() const { return _entry; }
    bool IsUserEntry() const { return _isUserEntry; }
    engine::Text* NameAndRankText() const { return _nameAndRank.Get(); }
    engine::Text* SubtitleText() const { return _subtitle.Get(); }
    engine::Text* ScoreText() const { return _score.Get(); }
    engine::Graphic* FillGraphic() const { return _fillImage.Get(); }
    engine::RectTransform* RowRect() const;

private:
    void ShowName(const std::string& name);

    int _leaderBoardRank = 0;
    Leaderboard::Entry _entry;
    engine::Ref<engine::Text> _nameAndRank;
    engine::Ref<engine::Text> _subtitle;
    engine::Ref<engine::Text> _score;
    engine::Color _yourEntryColor;
    engine::Color _defaultEntryColor;
    engine::Ref<engine::Graphic> _fillImage;
    engine::Ref<engine::Image> _rankImage;
    bool _isUserEntry = false;
};
