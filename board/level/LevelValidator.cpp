/*
 * Judges whether a fully read and migrated level can be played, and refuses it with the field and
 * the reason if not. Validate builds a short-lived Judge over the level, whose Run goes through
 * moves, size, cells, spawn option, goals and tutorial in turn. The first broken rule throws, so
 * one run reports one fault. Nothing in the level is changed. The spawn check also depends on the
 * shared spawn-option configuration, not on the level alone.
 */
#include "board/level/LevelValidator.h"

#include <fmt/format.h>

#include "board/level/LevelFormatException.h"
#include "board/level/SpawnOptionsConfig.h"
#include "board/model/DizColorHelpers.h"
#include "foundation/text/EnumUtils.h"

using KeloUtilities::EnumUtils;

namespace {

// Kinds that exist only as values: no class of the game answers them.
constexpr BoardItemType KINDS_WITHOUT_CLASS =
    BoardItemType::WaterTile | BoardItemType::AppleBucketSpace;
// A kind added to ALL_ITEMS counts as having a class unless it is also listed above.
constexpr BoardItemType KINDS_WITH_CLASS = BoardItemType::ALL_ITEMS & ~KINDS_WITHOUT_CLASS;
// Kinds whose lives are counted down hit by hit, each shown by its own sprite.
constexpr BoardItemType KINDS_WITH_LIVES = BoardItemType::NestingDiz | BoardItemType::IceTile |
                                           BoardItemType::BlockTile | BoardItemType::ChainTile;

// Holds only references, so it must not outlive the level or the file name; Validate uses it
// within a single expression.
class Judge {
public:
    Judge(const LevelData& level, const std::string& file) : _level(level), _file(file) {}

    void Run() const {
        // CheckSize has to stay ahead of CheckCells and CheckTutorial, which both rely on the
        // board's size.
        CheckMoves();
        CheckSize();
        CheckCells();
        CheckSpawnOption();
        CheckGoals();
        CheckTutorial();
    }

private:
    // Never returns, and callers count on that: CheckSpawnColors, for one, dereferences its
    // pointer right after failing on null.
    [[noreturn]] void Fail(const std::string& field, const std::string& reason) const {
        throw LevelFormatException(_file, field, reason);
    }

    void CheckMoves() const {
        if (_level.Moves() < 1)
            Fail("moves", fmt::format("a level needs at least 1 move, has {0}", _level.Moves()));
    }

    void CheckSize() const {
        if (_level.Width() < LevelData::MIN_COLUMNS || _level.Width() > LevelData::MAX_COLUMNS)
            Fail("width", fmt::format("must be {0} to {1}, is {2}", LevelData::MIN_COLUMNS,
                                      LevelData::MAX_COLUMNS, _level.Width()));
        if (_level.Height() < LevelData::MIN_ROWS || _level.Height() > LevelData::MAX_ROWS)
            Fail("height", fmt::format("must be {0} to {1}, is {2}", LevelData::MIN_ROWS,
                                       LevelData::MAX_ROWS, _level.Height()));
        // Both sides are within range by now, so the product is at most 12 * 9 = 108.
        const auto expected = static_cast<std::size_t>(_level.Width() * _level.Height());
        if (_level.BoardCells().size() != expected)
            Fail("boardCells", fmt::format("holds {0} cells; a {1} x {2} board needs {3}",
                                           _level.BoardCells().size(), _level.Width(),
                                           _level.Height(), expected));
    }

    void CheckCells() const {
        for (int x = 0; x < _level.Width(); ++x) {
            for (int y = 0; y < _level.Height(); ++y) {
                // Gives the stored index along with the coordinates, whichever form the file used:
                // column 1, row 0 of a board 9 high is boardCells[9].
                const std::string where = fmt::format("boardCells[{0}] (column {1}, row {2})",
                                                      y + x * _level.Height(), x, y);
                CheckCell(_level.GetCell(x, y), where);
            }
        }
    }

    void CheckCell(const BoardCell& cell, const std::string& where) const {
        const BoardItemType space = cell.space.boardItemType;
        // Tested ahead of CheckKind, which would report a missing space less clearly as not being
        // one single kind.
        if (space == BoardItemType::None)
            Fail(where + ".space",
                 "the cell has no space (give 'space', or the older 'boardSpace')");
        CheckKind(space, BoardItemType::ALL_BOARDSPACES, "space", where + ".space");
        CheckColorless(cell.space, where + ".space");
        const bool hasDiz = cell.diz.boardItemType != BoardItemType::None;
        const bool hasTile = cell.tile.boardItemType != BoardItemType::None;
        // Any other space may hold a diz and a tile together.
        if (space == BoardItemType::GapSpace && (hasDiz || hasTile))
            Fail(where, "a gap holds no diz and no tile");
        // Diz and tile are optional, so kind None skips their checks, including those of colour
        // and health.
        if (hasDiz)
            CheckDiz(cell.diz, where + ".diz");
        if (hasTile) {
            CheckKind(cell.tile.boardItemType, BoardItemType::ALL_TILES, "tile", where + ".tile");
            CheckColorless(cell.tile, where + ".tile");
        }
    }

    void CheckDiz(const DizDescriptor& diz, const std::string& where) const {
        CheckKind(diz.boardItemType, BoardItemType::ALL_DAVI, "diz", where);
        CheckDescriptorNumbers(diz, where);
        // Random passes, as it is a value other than None; other diz kinds may go without a
        // colour.
        if (diz.boardItemType == BoardItemType::ClassicDiz && diz.color == DizColor::None)
            Fail(where + ".color", "a classic diz needs a colour (or Random)");
        // GetName finds nothing for a number that no enum entry has, so this catches values
        // outside the enum.
        if (!EnumUtils::GetName(diz.direction))
            Fail(where + ".direction",
                 fmt::format("{0} is not a direction", static_cast<int>(diz.direction)));
    }

    // Goes from general to special, so that the message fits the fault: first one flag alone, then
    // the right family, then a kind with a class. WaterTile, for example, is one flag, yet it is
    // not in KINDS_WITH_CLASS and so cannot pass the last test.
    void CheckKind(BoardItemType kind, BoardItemType family, const char* familyName,
                   const std::string& where) const {
        const std::string name = EnumUtils::ToString(kind);
        if (!IsSingleFlag(kind))
            Fail(where + ".boardItemType", fmt::format("'{0}' is not one single kind", name));
        if (!AreTypesCompatible(kind, family))
            Fail(where + ".boardItemType",
                 fmt::format("'{0}' is not a {1} kind", name, familyName));
        if (!AreTypesCompatible(kind, KINDS_WITH_CLASS))
            Fail(where + ".boardItemType",
                 fmt::format("'{0}' has no {1} class in this game", name, familyName));
    }

    void CheckDescriptorNumbers(const BoardItemDescriptor& descriptor,
                                const std::string& where) const {
        const DizColor color = descriptor.color;
        // Random is named separately from the single colours. Two colours joined, or one flag
        // outside NORMAL_COLORS, are refused.
        const bool single =
            color == DizColor::None || color == DizColor::Random ||
            (IsSingleFlag(color) && DizColorHelpers::ContainsAll(DizColor::NORMAL_COLORS, color));
        if (!single)
            Fail(where + ".color", fmt::format("'{0}' is not None, Random or one colour",
                                               EnumUtils::ToString(color)));
        // Zero is allowed, and it is what the reader fills in when a file gives no health.
        if (descriptor.health < 0)
            Fail(where + ".health", fmt::format("cannot be negative, is {0}", descriptor.health));
        const BoardItemType kind = descriptor.boardItemType;
        // Only these kinds have an upper limit; for others a high health is accepted.
        if (AreTypesCompatible(kind, KINDS_WITH_LIVES) &&
            descriptor.health > LevelValidator::MAX_LIVES)
            Fail(where + ".health",
                 fmt::format("a {0} shows at most {1} lives, is {2}", EnumUtils::ToString(kind),
                             LevelValidator::MAX_LIVES, descriptor.health));
    }

    // Tiles and spaces have no colour: the items refuse one when they are made.
    void CheckColorless(const BoardItemDescriptor& descriptor, const std::string& where) const {
        if (descriptor.color != DizColor::None)
            Fail(where + ".color", "tiles and spaces have no colour");
        // The colour is known to be None here, so in effect this checks the health.
        CheckDescriptorNumbers(descriptor, where);
    }

    void CheckSpawnOption() const {
        const SpawnOption option = _level.CurrentColorSpawnOption();
        // A number without a name is refused before the lookup, so the messages further on can
        // name the option.
        if (!EnumUtils::GetName(option))
            Fail("colorSpawnOption",
                 fmt::format("{0} is not a spawn option (0 to 2)", static_cast<int>(option)));
        // Find gives a pointer, null when the configuration lacks the option, and CheckSpawnColors
        // handles that case.
        CheckSpawnColors(option, SpawnOptionsConfig::Instance().Find(option));
    }

    // Refused here rather than when the board is built: without a colour every
    // refilled diz would be colourless, and a missing option would stop the
    // level only once it is played.
    void CheckSpawnColors(SpawnOption option, const std::vector<DizDescriptor>* davi) const {
        const std::string name = EnumUtils::ToString(option);
        if (davi == nullptr)
            Fail("colorSpawnOption", fmt::format("{0} is not configured in {1}", name,
                                                 SpawnOptionsConfig::ResourcePath()));
        // One descriptor with a colour is enough. An empty list runs straight through to the
        // failure below, like a list whose entries all have colour None.
        for (const DizDescriptor& diz : *davi) {
            if (diz.color != DizColor::None)
                return;
        }
        Fail("colorSpawnOption", fmt::format("{0} spawns new davi from an empty colour list in {1}",
                                             name, SpawnOptionsConfig::ResourcePath()));
    }

    void CheckGoals() const {
        const auto& goals = _level.Goals();
        for (std::size_t i = 0; i < goals.size(); ++i)
            CheckGoal(goals[i], fmt::format("goals[{0}]", i));
    }

    void CheckGoal(const GoalData& goal, const std::string& where) const {
        switch (goal.GetGoalVariantType()) {
            case GoalVariantType::ByColor:
                // A goal may name several colours at once; one normal colour among them is enough,
                // while None is refused.
                if (!DizColorHelpers::ContainsAny(goal.GetColor(), DizColor::NORMAL_COLORS))
                    Fail(where + ".dizColor", "a colour goal needs a real colour");
                break;
            case GoalVariantType::ByBoardItemType:
                CheckGoalKinds(goal.GetBoardItemType(), where + ".boardItemType");
                break;
            // Reached by any variant other than the two above, so the amount below is only judged
            // for a known variant.
            default:
                Fail(where + ".goalVariantType", "must be ByColor or ByBoardItemType");
        }
        // Goals that count soil or grass spaces may have an amount of 0; for the rest, 0 would be
        // a goal with nothing to collect.
        const bool sizedPerGame = goal.CountsSoilSpaces() || goal.CountsGrassSpaces();
        const int least = sizedPerGame ? 0 : 1;
        if (goal.Amount() < least)
            Fail(where + ".amount",
                 fmt::format("must be at least {0}, is {1}", least, goal.Amount()));
    }

    void CheckGoalKinds(BoardItemType kinds, const std::string& where) const {
        // Unlike a cell, a goal may join several kinds, so there is no single-flag test. Stray
        // bits are looked for first and shown as a number, since they have no name.
        if (ToBits(kinds & ~BoardItemType::ALL_ITEMS) != 0)
            Fail(where, fmt::format("{0} holds bits that name no kind", ToBits(kinds)));
        if (!AreTypesCompatible(kinds, KINDS_WITH_CLASS))
            Fail(where, "a kind goal needs a kind the game has");
    }

    void CheckTutorial() const {
        const auto& moves = _level.TutorialData().tutorialMoves;
        for (std::size_t i = 0; i < moves.size(); ++i)
            CheckTutorialMove(moves[i], fmt::format("tutorialData.tutorialMoves[{0}]", i));
    }

    void CheckTutorialMove(const TutorialMove& move, const std::string& where) const {
        if (!EnumUtils::GetName(move.placement))
            Fail(where + ".placement", "must be TopOfScreen or BottomOfScreen");
        if (!EnumUtils::GetName(move.highlightCategory))
            Fail(where + ".highlightCategory", "is not a highlight category");
        for (std::size_t i = 0; i < move.highLightIndices.size(); ++i) {
            const IntVector2 cell = move.highLightIndices[i];
            // Uses the same bounds as LevelData::GetCell: on a board 2 wide, x may be 0 or 1. A
            // move that highlights no cells passes.
            if (cell.x < 0 || cell.x >= _level.Width() || cell.y < 0 || cell.y >= _level.Height())
                Fail(fmt::format("{0}.highLightIndices[{1}]", where, i),
                     fmt::format("{0} is not on the {1} x {2} board", cell.ToString(),
                                 _level.Width(), _level.Height()));
        }
    }

    // The level as the loader built it, after migration; its older fields are not looked at here.
    const LevelData& _level;
    const std::string& _file;
};

}  // namespace

void LevelValidator::Validate(const LevelData& levelData, const std::string& file) {
    Judge(levelData, file).Run();
}
