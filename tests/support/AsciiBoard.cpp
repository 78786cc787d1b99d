/*
 * Turns rows of text into level cells, fills a real board from them, and writes a board back as
 * text. Parse splits the rows and gives each token to ParseToken, which looks its characters up in
 * the tables below; Build checks the templates, makes the board and lets Populate run the creation
 * jobs. Describe reads the same tables the other way round, so a new symbol added to a table works
 * in both directions. Malformed text ends in an ArgumentException, not in a guessed cell.
 */
#include "tests/support/AsciiBoard.h"

#include <cctype>
#include <sstream>
#include <vector>

#include "board/model/BoardItemFactory.h"
#include "board/model/BoardSpace.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "board/model/Tile.h"
#include "board/rules/CreateBoardSpaceAtIndices.h"
#include "board/rules/CreateDizAtIndices.h"
#include "board/rules/CreateTileAtIndices.h"
#include "engine/assets/Resources.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "foundation/text/EnumUtils.h"

namespace solvane::testing {
namespace {

struct DizToken {
    char symbol;
    BoardItemType type;
    DizColor color;
};

// Case matters: 'B' is a blue diz and 'b' a baby bomb. Symbols must stay unique, because
// ParseToken lets the last match win while DizSymbol takes the first entry that fits. Super kinds
// do not belong here, since they are written as a basic letter plus the suffix.
constexpr DizToken DIZ_TOKENS[] = {
    {'R', BoardItemType::ClassicDiz, DizColor::Red},
    {'G', BoardItemType::ClassicDiz, DizColor::Green},
    {'B', BoardItemType::ClassicDiz, DizColor::Blue},
    {'Y', BoardItemType::ClassicDiz, DizColor::Yellow},
    {'P', BoardItemType::ClassicDiz, DizColor::Purple},
    {'C', BoardItemType::ClassicDiz, DizColor::Cyan},
    {'M', BoardItemType::MeteorDiz, DizColor::None},
    {'H', BoardItemType::BlackholeDiz, DizColor::None},
    {'A', BoardItemType::AirplaneDiz, DizColor::None},
    {'D', BoardItemType::DiscoballDiz, DizColor::None},
    {'b', BoardItemType::BabyBombDiz, DizColor::None},
    {'a', BoardItemType::AnchorDiz, DizColor::None},
    {'g', BoardItemType::TrappedGemstoneDiz, DizColor::None},
    {'n', BoardItemType::NestingDiz, DizColor::None},
};

// A '+' after a basic power-up's letter makes it the super kind.
constexpr std::pair<BoardItemType, BoardItemType> SUPER_KINDS[] = {
    {BoardItemType::MeteorDiz, BoardItemType::SuperMeteorDiz},
    {BoardItemType::BlackholeDiz, BoardItemType::SuperBlackholeDiz},
    {BoardItemType::AirplaneDiz, BoardItemType::SuperAirplaneDiz},
    {BoardItemType::DiscoballDiz, BoardItemType::SuperDiscoballDiz},
};
constexpr char SUPER_SUFFIX = '+';

// ParseToken tries a suffix against every suffix table, so a character used in two of them would
// take effect twice.
constexpr std::pair<char, DizDirection> METEOR_DIRECTION_SUFFIXES[] = {
    {'-', DizDirection::Horizontal},
    {'|', DizDirection::Vertical},
    {'x', DizDirection::Cross},
};

constexpr std::pair<char, BoardItemType> TILE_SUFFIXES[] = {
    {'*', BoardItemType::BlockTile},
    {'^', BoardItemType::ChainTile},
    {'~', BoardItemType::IceTile},
};

constexpr std::pair<char, BoardItemType> SPACE_SUFFIXES[] = {
    {'s', BoardItemType::SoilSpace},
    {'r', BoardItemType::GrassSpace},
};

// Being noreturn, this lets callers go straight on after a failed check without a return of their
// own.
[[noreturn]] void Refuse(const std::string& token, const std::string& why) {
    throw engine::ArgumentException("ASCII board token '" + token + "': " + why, "rows");
}

// The '+' and direction suffixes of power-up tokens; false for any other suffix.
bool ApplyPowerUpSuffix(const std::string& token, char suffix, DizDescriptor& diz) {
    // Only a basic kind matches, so "M+" becomes a super meteor, while a second '+' as in "M++"
    // finds no basic kind any more and is refused, just like "R+".
    if (suffix == SUPER_SUFFIX) {
        for (const auto& [basic, super] : SUPER_KINDS) {
            if (diz.boardItemType == basic) {
                diz.boardItemType = super;
                return true;
            }
        }
        Refuse(token, "only M, H, A and D have a super kind");
    }
    for (const auto& [symbol, direction] : METEOR_DIRECTION_SUFFIXES) {
        if (symbol != suffix)
            continue;
        // Both meteor kinds are let through so that the order of suffixes does not matter: "M+|"
        // and "M|+" give the same super meteor.
        if (diz.boardItemType != BoardItemType::MeteorDiz &&
            diz.boardItemType != BoardItemType::SuperMeteorDiz)
            Refuse(token, "only meteors take a direction");
        diz.direction = direction;
        return true;
    }
    return false;
}

// The token must not be empty, which reading with >> in Parse ensures. For "R~2" the base gives a
// red classic diz, '~' adds an ice tile with health 1, and the closing '2' raises that tile's
// health to 2.
BoardCell ParseToken(const std::string& token) {
    BoardCell cell;
    // Set before the base is read, so a diz token or '.' stands on a plain space unless a later
    // suffix changes the kind.
    cell.space = BoardSpaceDescriptor(BoardItemType::EmptyBoardSpace);
    const char base = token.front();
    if (base == '#') {
        cell.space.boardItemType = BoardItemType::GapSpace;
    } else if (base != '.') {
        bool known = false;
        for (const DizToken& entry : DIZ_TOKENS) {
            if (entry.symbol == base) {
                cell.diz = DizDescriptor(entry.type, entry.color);
                known = true;
            }
        }
        if (!known)
            Refuse(token, "unknown diz");
    }
    // This default has to come before the suffix loop, where a closing digit may replace it: "n"
    // has health 1, "n3" has 3.
    if (cell.diz.boardItemType == BoardItemType::NestingDiz)
        cell.diz.health = 1;
    for (std::size_t i = 1; i < token.size(); ++i) {
        const char suffix = token[i];
        bool known = false;
        for (const auto& [symbol, type] : TILE_SUFFIXES) {
            if (symbol == suffix) {
                cell.tile = TileDescriptor(type);
                cell.tile.health = 1;
                known = true;
            }
        }
        for (const auto& [symbol, type] : SPACE_SUFFIXES) {
            if (symbol == suffix) {
                cell.space.boardItemType = type;
                known = true;
            }
        }
        if (ApplyPowerUpSuffix(token, suffix, cell.diz))
            known = true;
        // A digit counts only as the last character, so "n3~" is refused. It goes to the tile when
        // there is one: "n~2" gives the tile 2 and leaves the nesting diz at 1. The cast is needed
        // because isdigit is undefined for negative char values.
        if (std::isdigit(static_cast<unsigned char>(suffix)) && i + 1 == token.size()) {
            (cell.tile.boardItemType != BoardItemType::None ? cell.tile.health : cell.diz.health) =
                suffix - '0';
            known = true;
        }
        if (!known)
            Refuse(token, "unknown suffix");
    }
    return cell;
}

// A super kind is first mapped back to its basic kind and a '+', so SuperMeteorDiz comes out as
// "M+". Colour is compared for classic davi only, and a kind missing from the table gives "?".
std::string DizSymbol(const Diz& diz) {
    BoardItemType type = diz.GetBoardItemType();
    std::string suffix;
    for (const auto& [basic, super] : SUPER_KINDS) {
        if (type == super) {
            type = basic;
            suffix = std::string(1, SUPER_SUFFIX);
        }
    }
    for (const DizToken& entry : DIZ_TOKENS) {
        if (entry.type == type &&
            (entry.type != BoardItemType::ClassicDiz || entry.color == diz.GetDizColor()))
            return entry.symbol + suffix;
    }
    return "?";
}

}  // namespace

LevelData AsciiBoard::Parse(std::string_view rows) {
    std::vector<std::vector<BoardCell>> parsedRows;
    std::istringstream lines{std::string(rows)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream tokens(line);
        std::vector<BoardCell> row;
        std::string token;
        while (tokens >> token)
            row.push_back(ParseToken(token));
        // Blank lines are dropped, so a raw string literal may begin and end with a line break.
        if (!row.empty())
            parsedRows.push_back(std::move(row));
    }
    if (parsedRows.empty())
        throw engine::ArgumentException("An ASCII board needs at least one row.", "rows");
    // The first row sets the width that the other rows are measured against.
    const int width = static_cast<int>(parsedRows.front().size());
    const int height = static_cast<int>(parsedRows.size());
    std::vector<BoardCell> cells(static_cast<std::size_t>(width * height));
    for (int rowIndex = 0; rowIndex < height; ++rowIndex) {
        const auto& row = parsedRows[static_cast<std::size_t>(rowIndex)];
        if (static_cast<int>(row.size()) != width)
            throw engine::ArgumentException("Every row of an ASCII board needs the same length.",
                                            "rows");
        // Text runs from the top down but y grows upwards, so the first row gets the highest y.
        // Cells are stored column by column: on a board 3 wide and 2 high, the last token of the
        // first row has x = 2, y = 1 and lands at index 1 + 2 * 2 = 5.
        const int y = height - 1 - rowIndex;
        for (int x = 0; x < width; ++x)
            cells[static_cast<std::size_t>(y + x * height)] = row[static_cast<std::size_t>(x)];
    }
    LevelData level;
    level.SetBoard(width, height, std::move(cells));
    return level;
}

GameBoard* AsciiBoard::Build(const LevelData& level, GameDirector* director,
                             engine::Transform* parent) {
    // The diz kinds are checked before anything is instantiated, so a refused level leaves no
    // half-built board behind.
    for (const BoardCell& cell : level.BoardCells()) {
        if (cell.diz.boardItemType == BoardItemType::None)
            continue;
        const std::string path = BoardItemFactory::TemplatePathFor(
            BoardItemFactory::DIZ_PREFAB_PATH, cell.diz.boardItemType);
        if (!engine::Resources::HasTemplate(path))
            throw engine::NotSupportedException("No template for " + path + " yet.");
    }
    engine::GameObject* object = engine::Resources::Instantiate(GameBoard::TEMPLATE_PATH, parent);
    auto* board = object ? object->GetComponent<GameBoard>() : nullptr;
    if (!board)
        throw engine::InvalidOperationException("The board template is not registered.");
    board->InitializeGameBoard(level, director);
    Populate(*board, level);
    return board;
}

void AsciiBoard::Populate(GameBoard& board, const LevelData& level) {
    for (int x = 0; x < level.Width(); ++x) {
        for (int y = 0; y < level.Height(); ++y) {
            const BoardCell& cell = level.GetCell(x, y);
            // The space must be there first, because the board reaches a cell's diz and tile
            // through the space that holds them.
            CreateBoardSpaceAtIndices(&board, {x, y}, cell.space).Work();
            if (cell.diz.boardItemType != BoardItemType::None)
                CreateDizAtIndices(&board, {x, y}, cell.diz, false).Work();
            if (cell.tile.boardItemType != BoardItemType::None)
                CreateTileAtIndices(&board, {x, y}, cell.tile).Work();
        }
    }
    // Sent in a second pass, once the whole board is filled, so an item reacting to it does not
    // find neighbouring cells still empty.
    board.ItemPicker().ForeachBoardItem([](BoardItem& item) { item.OnBoardPopulated(); });
}

std::string AsciiBoard::Describe(const GameBoard& board) {
    std::string text;
    const IntVector2 size = board.BoardSize();
    for (int y = size.y - 1; y >= 0; --y) {
        for (int x = 0; x < size.x; ++x) {
            const BoardSpace* space = board.FindBoardSpace({x, y});
            const Diz* diz = space ? space->HeldDiz() : nullptr;
            const Tile* tile = space ? space->HeldTile() : nullptr;
            // Suffixes come out in a fixed order, first '+', then tile, then space, whatever order
            // was parsed: "Rs~" is described as "R~s".
            std::string token = diz ? DizSymbol(*diz) : ".";
            if (!diz && space && space->GetBoardItemType() == BoardItemType::GapSpace)
                token = "#";
            // A cell without a space shares its "?" with a diz of an unlisted kind.
            if (!space)
                token = "?";
            if (tile) {
                for (const auto& [symbol, type] : TILE_SUFFIXES)
                    token += type == tile->GetBoardItemType() ? std::string(1, symbol) : "";
            }
            if (space) {
                for (const auto& [symbol, type] : SPACE_SUFFIXES)
                    token += type == space->GetBoardItemType() ? std::string(1, symbol) : "";
            }
            text += (x == 0 ? "" : " ") + token;
        }
        // The line break goes between rows only, so the text can be compared with a literal that
        // has no trailing newline.
        text += y == 0 ? "" : "\n";
    }
    return text;
}

}  // namespace solvane::testing
