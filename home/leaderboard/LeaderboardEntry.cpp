/*
 * Builds and fills one row of the leaderboard list. RegisterTemplate describes the row's objects
 * and hands them to SetParts, which must come before ShowEntry, as a part that is not set is
 * skipped without an error. ShowEntry then stores the rank and entry, and the name, icon and
 * subtitle are derived from that stored rank. Names go through DisplayName on their way to the
 * label, the local nickname included.
 */
#include "home/leaderboard/LeaderboardEntry.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/hud/UIBuilder.h"
#include "flow/widgets/RoundedStroke.h"
#include "foundation/text/Utf8.h"
#include "home/player/PlayerData.h"
#include "home/player/PlayerNamesConfig.h"

namespace {

using KeloUtilities::Utf8;

// Equals the inner width of the popup's scroll view, 920 for the panel less 60, so a change to one
// needs a change to the other.
constexpr float ROW_WIDTH = 860.0f;
constexpr float ROW_HEIGHT = 130.0f;
constexpr const char* CUT_MARK = "...";

}  // namespace

void LeaderboardEntry::SetParts(const Parts& parts) {
    _nameAndRank = parts.nameAndRank;
    _subtitle = parts.subtitle;
    _score = parts.score;
    _fillImage = parts.fill;
    _rankImage = parts.rankImage;
    _yourEntryColor = parts.yourEntryColor;
    _defaultEntryColor = parts.defaultEntryColor;
}

void LeaderboardEntry::ShowEntry(int position, const Leaderboard::Entry& entryInfo,
                                 int overrideScore) {
    // Set first: ShowName, GetRankIcon and GetRankSubtitle all read the rank from this field, not
    // from a parameter.
    _leaderBoardRank = position;
    _entry = entryInfo;
    _isUserEntry = entryInfo.id == PlayerData::Id();
    ShowName(_isUserEntry ? PlayerData::Nickname() : entryInfo.name);
    if (auto* rank = _rankImage.Get())
        rank->SetSprite(engine::Sprite::FromTexture(GetRankIcon()));
    if (auto* subtitle = _subtitle.Get())
        subtitle->SetText(GetRankSubtitle());
    if (auto* fill = _fillImage.Get())
        fill->SetColor(_isUserEntry ? _yourEntryColor : _defaultEntryColor);
    // Zero counts as an override. For an entry with score 50, an override of 0 shows 0 and one of
    // -1 shows 50.
    if (auto* score = _score.Get())
        score->SetText(std::to_string(overrideScore >= 0 ? overrideScore : entryInfo.score));
}

// Does not check whose row this is, so call it on the local player's row only. The rank comes from
// the last ShowEntry, and the stored entry keeps its old name.
void LeaderboardEntry::NickNameUpdated() {
    ShowName(PlayerData::Nickname());
}

void LeaderboardEntry::ShowName(const std::string& name) {
    if (auto* label = _nameAndRank.Get())
        label->SetText(std::to_string(_leaderBoardRank) + ". " + DisplayName(name));
}

std::string LeaderboardEntry::GetRankIcon() const {
    const auto& icons = PlayerNamesConfig::Instance().rankIcons;
    // Ranks start at 1 and the list at 0, so rank 1 takes icons[0]. With three icons, rank 4 gets
    // the default, as does rank 0 of a row not shown yet. Testing the lower bound first keeps a
    // negative rank from turning into a huge index in the cast.
    if (_leaderBoardRank >= 1 && static_cast<std::size_t>(_leaderBoardRank) <= icons.size())
        return icons[static_cast<std::size_t>(_leaderBoardRank - 1)];
    return DEFAULT_RANK_SPRITE;
}

std::string LeaderboardEntry::GetRankSubtitle() const {
    const auto& titles = PlayerNamesConfig::Instance().rankTitles;
    if (_leaderBoardRank >= 1 && static_cast<std::size_t>(_leaderBoardRank) <= titles.size())
        return titles[static_cast<std::size_t>(_leaderBoardRank - 1)];
    return DEFAULT_RANK_SUBTITLE;
}

std::string LeaderboardEntry::DisplayName(const std::string& name) {
    std::string shown;
    std::size_t characters = 0;
    // Steps by decoded character, not by byte, so a cut cannot fall inside a multi-byte character.
    for (std::size_t at = 0; at < name.size();) {
        const auto decoded = Utf8::DecodeAt(name, at);
        at += decoded.length;
        const char32_t c = decoded.codePoint;
        if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029)
            continue;  // a name must not break the row into lines
        // Tested only when another printable character turns up: a name of exactly 16 stays whole,
        // while one of 17 becomes its first 16 plus the mark. Dropped characters do not count
        // towards the limit.
        if (characters == MAX_NAME_CHARACTERS) {
            shown += CUT_MARK;
            break;
        }
        Utf8::Append(shown, c);
        ++characters;
    }
    return shown;
}

engine::RectTransform* LeaderboardEntry::RowRect() const {
    return dynamic_cast<engine::RectTransform*>(GetTransform());
}

void LeaderboardEntry::RegisterTemplate() {
    // Both the list and the popup call this, so a repeated call has to do nothing.
    if (engine::Resources::HasTemplate(PREFAB_PATH))
        return;
    engine::Resources::RegisterTemplateWith<engine::RectTransform>(
        PREFAB_PATH, [](engine::GameObject& root) {
            using UIBuilder::AddImage, UIBuilder::AddRoundedPanel, UIBuilder::AddText,
                UIBuilder::AsRect, UIBuilder::Box, UIBuilder::Hex;
            namespace ui = UIBuilder;
            engine::RectTransform* rect = AsRect(root);
            rect->SetAnchorMin({0.5f, 1.0f});
            rect->SetAnchorMax({0.5f, 1.0f});
            rect->SetSizeDelta({ROW_WIDTH, ROW_HEIGHT});
            auto* layout = root.AddComponent<engine::LayoutElement>();
            layout->SetPreferredWidth(ROW_WIDTH);
            layout->SetPreferredHeight(ROW_HEIGHT);
            Parts parts;
            parts.yourEntryColor = Hex(0xFFD54A);
            parts.defaultEntryColor = Hex(0xFFFFFF);
            parts.fill = AddRoundedPanel(ui::Fill("Fill", rect, 6.0f), 36.0f,
                                         parts.defaultEntryColor, Hex(0x2B3A67), 5.0f);
            // Across the 860 wide row, the icon covers 24 to 116, the two texts 130 to 630 and the
            // score 630 to 830. Widening one of them makes it run into its neighbour.
            parts.rankImage =
                AddImage(Box("RankIcon", rect, {0.0f, 0.5f}, {92.0f, 92.0f}, {70.0f, 0}),
                         DEFAULT_RANK_SPRITE);
            parts.nameAndRank =
                AddText(ui::Rect("NameAndRank", rect, {0, 0.5f}, {1, 1}, {-360, -14}, {-50, -4}),
                        "", 46, Hex(0x2B3A67), engine::TextAnchor::MiddleLeft);
            parts.subtitle = AddText(
                ui::Rect("Subtitle", rect, {0, 0}, {1, 0.5f}, {-360, -14}, {-50, 4}), "", 32,
                Hex(0x5B6A97), engine::TextAnchor::MiddleLeft, engine::Text::FontStyle::Normal);
            parts.score = AddText(Box("Score", rect, {1.0f, 0.5f}, {200.0f, 80.0f}, {-130.0f, 0}),
                                  "", 48, Hex(0x2B3A67), engine::TextAnchor::MiddleRight);
            root.AddComponent<LeaderboardEntry>()->SetParts(parts);
        });
}
