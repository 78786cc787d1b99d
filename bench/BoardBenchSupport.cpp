#include "bench/BoardBenchSupport.h"

#include <sstream>
#include <string>
#include <vector>

#include "board/model/GameBoard.h"
#include "board/rules/population/PopulateGameBoardViaLevelData.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"

namespace solvane::bench {

namespace {

constexpr int SIDE = 9;

DizColor ColorOf(char letter) {
    switch (letter) {
        case 'R':
            return DizColor::Red;
        case 'G':
            return DizColor::Green;
        case 'B':
            return DizColor::Blue;
        case 'Y':
            return DizColor::Yellow;
        case 'P':
            return DizColor::Purple;
        case 'C':
            return DizColor::Cyan;
        default:
            return DizColor::None;
    }
}

}  // namespace

LevelData FullRandomLevel9x9() {
    std::vector<BoardCell> cells(static_cast<std::size_t>(SIDE * SIDE));
    for (BoardCell& cell : cells) {
        cell.space = BoardSpaceDescriptor(BoardItemType::EmptyBoardSpace);
        cell.diz = DizDescriptor(BoardItemType::ClassicDiz, DizColor::Random);
    }
    LevelData level;
    level.SetBoard(SIDE, SIDE, std::move(cells));
    level.SetColorSpawnOption(SpawnOption::StandardColors_5);
    return level;
}

LevelData LevelFromRows(std::string_view rows) {
    std::vector<std::vector<char>> parsed;
    std::istringstream lines{std::string(rows)};
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<char> row;
        for (const char c : line) {
            if (c != ' ')
                row.push_back(c);
        }
        if (!row.empty())
            parsed.push_back(std::move(row));
    }
    const int height = static_cast<int>(parsed.size());
    const int width = height ? static_cast<int>(parsed.front().size()) : 0;
    std::vector<BoardCell> cells(static_cast<std::size_t>(width * height));
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const char letter =
                parsed[static_cast<std::size_t>(height - 1 - y)][static_cast<std::size_t>(x)];
            BoardCell& cell = cells[static_cast<std::size_t>(y + x * height)];
            cell.space = BoardSpaceDescriptor(letter == '#' ? BoardItemType::GapSpace
                                                            : BoardItemType::EmptyBoardSpace);
            if (letter != '#')
                cell.diz = DizDescriptor(BoardItemType::ClassicDiz, ColorOf(letter));
        }
    }
    LevelData level;
    level.SetBoard(width, height, std::move(cells));
    return level;
}

namespace {

GameBoard* MakeInitialisedBoard(const LevelData& level) {
    engine::GameObject* object = engine::Resources::Instantiate(GameBoard::TEMPLATE_PATH, nullptr);
    auto* board = object->GetComponent<GameBoard>();
    board->InitializeGameBoard(level, nullptr);
    return board;
}

}  // namespace

GameBoard* MakePopulatedBoard(const LevelData& level) {
    GameBoard* board = MakeInitialisedBoard(level);
    board->PopulateGameBoard(level);
    return board;
}

GameBoard* MakeBoardAsPainted(const LevelData& level) {
    GameBoard* board = MakeInitialisedBoard(level);
    PopulateGameBoardViaLevelData(board, level).CreateBoardItemCommands();
    return board;
}

}  // namespace solvane::bench
