#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "board/level/BoardCell.h"
#include "board/level/GoalData.h"
#include "board/level/TutorialLevelData.h"
#include "board/model/SpawnOption.h"
#include "foundation/grid/IntVector2.h"

// The content of one level: its move limit, goals, board size and cells, the colour set of
// its new davi and its tutorial. Read-only to the game: each game copies what it changes
// (GoalSet). Cells are stored column by column, row 0 at the bottom: the cell of column c
// and row r is element r + c * height.
class LevelData {
public:
    static constexpr int MAX_COLUMNS = 12;
    static constexpr int MAX_ROWS = 9;
    static constexpr int MIN_COLUMNS = 2;
    static constexpr int MIN_ROWS = 2;

    // A 2 x 2 board of default cells (random classic davi on empty spaces), no moves, no
    // goals, five colours, no tutorial.
    LevelData();

    int Moves() const { return _moves; }
    void SetMoves(int moves) { _moves = moves; }

    const std::vector<GoalData>& Goals() const { return _goals; }
    void SetGoals(std::vector<GoalData> goals) { _goals = std::move(goals); }

    int Width() const { return _width; }
    int Height() const { return _height; }
    // x = width, y = height.
    IntVector2 BoardSize() const { return {_width, _height}; }
    const std::vector<BoardCell>& BoardCells() const { return _boardCells; }
    // Replaces the board; the cells must number width * height (ArgumentException).
    void SetBoard(int width, int height, std::vector<BoardCell> cells);
    // ArgumentException "BoardCell coord out of range" outside the board.
    const BoardCell& GetCell(int col, int row) const;

    SpawnOption CurrentColorSpawnOption() const { return _colorSpawnOption; }
    void SetColorSpawnOption(SpawnOption option) { _colorSpawnOption = option; }
    // The descriptors new davi are drawn from: the shared list of the spawn option.
    const std::vector<DizDescriptor>& DaviToSpawn() const;

    const TutorialLevelData& TutorialData() const { return _tutorialData; }
    void SetTutorialData(TutorialLevelData tutorialData) {
        _tutorialData = std::move(tutorialData);
    }

    // The level editor's brushes, stored with the level and never read by the game.
    const std::optional<DizDescriptor>& PaintingDiz() const { return _paintingDiz; }
    const std::optional<TileDescriptor>& PaintingTile() const { return _paintingTile; }
    const std::optional<BoardSpaceDescriptor>& PaintingSpace() const { return _paintingSpace; }
    void SetPaintingDiz(std::optional<DizDescriptor> brush) { _paintingDiz = std::move(brush); }
    void SetPaintingTile(std::optional<TileDescriptor> brush) { _paintingTile = std::move(brush); }
    void SetPaintingSpace(std::optional<BoardSpaceDescriptor> brush) {
        _paintingSpace = std::move(brush);
    }

    friend bool operator==(const LevelData&, const LevelData&) = default;

private:
    int _moves = 0;
    std::vector<GoalData> _goals;
    int _width = 2;
    int _height = 2;
    std::vector<BoardCell> _boardCells;
    std::optional<DizDescriptor> _paintingDiz;
    std::optional<TileDescriptor> _paintingTile;
    std::optional<BoardSpaceDescriptor> _paintingSpace;
    SpawnOption _colorSpawnOption = SpawnOption::StandardColors_5;
    TutorialLevelData _tutorialData;
};
