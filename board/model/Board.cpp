/*
 * Keeps the grid of spaces and answers by cell: GetBoardSpace, GetDiz and GetTile go through
 * CellAt and throw outside the grid. The grid's extent is separate from _boardSize, which
 * IsValidIndices and the position conversions use, so CreateGrid and SetBoardSize must be given
 * the same size for them to agree. Travel changes of an item arrive at MarkItemTravelChanged,
 * which drops the cached travel answer and, where it matters, the settled marks of a column.
 */
#include "board/model/Board.h"

#include <string>

#include "board/model/BoardItemFactory.h"
#include "board/model/BoardLayerController.h"
#include "board/model/BoardSpace.h"
#include "board/model/Diz.h"
#include "board/model/Tile.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Transform.h"

namespace {

constexpr float CELL_SCALE = Board::TILE_SIZE / Board::PIXELS_PER_UNIT;

}  // namespace

// Constructor and destructor live here because the header only forward-declares the layer
// controller and the item factory, and a unique_ptr needs the complete type to delete its object.
Board::Board() = default;
Board::~Board() = default;

engine::Vector2 Board::BoardWorldSize() const {
    return _boardSize.ToVector2() * CELL_SCALE;
}

BoardLayerController& Board::LayerController() {
    if (!_layerController_)
        _layerController_ = std::make_unique<BoardLayerController>(*this);
    return *_layerController_;
}

BoardItemFactory& Board::ItemFactory() {
    if (!_itemFactory_)
        _itemFactory_ = std::make_unique<BoardItemFactory>(this);
    return *_itemFactory_;
}

bool Board::IsValidIndices(IntVector2 indices) const {
    return indices.x >= 0 && indices.x < _boardSize.x && indices.y >= 0 && indices.y < _boardSize.y;
}

void Board::ThrowOutOfRange(IntVector2 indices) const {
    throw engine::IndexOutOfRangeException("Cell " + indices.ToString() +
                                           " is outside the board of size " +
                                           _boardSize.ToString() + ".");
}

engine::Ref<BoardSpace>& Board::CellAt(IntVector2 indices) {
    if (!_boardSpaces || !_boardSpaces->IsInRange(indices.x, indices.y))
        ThrowOutOfRange(indices);
    return _boardSpaces->At(indices.x, indices.y);
}

const engine::Ref<BoardSpace>& Board::CellAt(IntVector2 indices) const {
    if (!_boardSpaces || !_boardSpaces->IsInRange(indices.x, indices.y))
        ThrowOutOfRange(indices);
    return _boardSpaces->At(indices.x, indices.y);
}

void Board::CreateGrid(IntVector2 size) {
    _boardSpaces.emplace(size.x, size.y);
    // A negative width is raised to 0 first, since the cast would turn it into a huge count. Each
    // column starts with no walk settled.
    _settledColumns.assign(static_cast<std::size_t>(std::max(0, size.x)), 0);
    MarkTravelStateChanged();
}

void Board::MarkItemTravelChanged(const BoardItem& item) {
    _travelStateKnown = false;
    // The item's indices may lie outside the grid, so the lookup must not throw. Comparing with
    // the held diz also means that a tile or a space unsettles no column here.
    const BoardSpace* space = FindBoardSpace(item.CurrentIndices());
    if (space && space->HeldDiz() == &item)
        MarkTravelStateChanged(item.CurrentIndices());
}

BoardSpace* Board::GetBoardSpace(IntVector2 atIndices) const {
    return CellAt(atIndices).Get();
}

Diz* Board::GetDiz(IntVector2 atIndices) const {
    BoardSpace* space = GetBoardSpace(atIndices);
    return space ? space->HeldDiz() : nullptr;
}

Tile* Board::GetTile(IntVector2 atIndices) const {
    BoardSpace* space = GetBoardSpace(atIndices);
    return space ? space->HeldTile() : nullptr;
}

BoardItem* Board::GetBoardItem(IntVector2 atIndices, BoardItemDescriptor::ItemType itemType) const {
    switch (itemType) {
        case BoardItemDescriptor::ItemType::Diz:
            return GetDiz(atIndices);
        case BoardItemDescriptor::ItemType::Tile:
            return GetTile(atIndices);
        case BoardItemDescriptor::ItemType::BoardSpace:
            return GetBoardSpace(atIndices);
        default:
            return nullptr;
    }
}

std::vector<BoardSpace*> Board::GetAllBoardSpaces() const {
    std::vector<BoardSpace*> spaces;
    if (!_boardSpaces)
        return spaces;
    spaces.reserve(static_cast<std::size_t>(_boardSpaces->Length0()) *
                   static_cast<std::size_t>(_boardSpaces->Length1()));
    // The position in the result is x * height + y: on a board 9 rows high, cell (2, 3) is entry 2
    // * 9 + 3 = 21. Cells not yet populated give null entries, which keeps this mapping intact.
    for (int x = 0; x < _boardSpaces->Length0(); ++x) {
        for (int y = 0; y < _boardSpaces->Length1(); ++y)
            spaces.push_back(_boardSpaces->At(x, y).Get());
    }
    return spaces;
}

bool Board::IsSpacePlayable(IntVector2 inIndices) const {
    const BoardSpace* space = GetBoardSpace(inIndices);
    return space && space->IsPlayable();
}

bool Board::CanPassThroughSpace(IntVector2 inIndices) const {
    const BoardSpace* space = GetBoardSpace(inIndices);
    return space && (space->IsPlayable() || space->CanBePassedThrough());
}

engine::Vector2 Board::IndicesToLocalPosition(IntVector2 indices) const {
    return IndicesToLocalPosition(indices.ToVector2());
}

engine::Vector2 Board::IndicesToLocalPosition(const engine::Vector2& indices) const {
    // The half cell moves from the corner to the centre, and half the board moves the origin to
    // the middle. On a board 8 wide, column 0 lies at 0.5 - 4 = -3.5 and column 7 at 3.5.
    return ((indices + engine::Vector2{0.5f, 0.5f}) - _boardSize.ToVector2() * 0.5f) * CELL_SCALE;
}

engine::Vector2 Board::IndicesToWorldPosition(IntVector2 indices) const {
    const engine::Vector2 local = IndicesToLocalPosition(indices);
    return GetTransform()->TransformPoint(local.ToVector3(0.0f)).ToVector2();
}

IntVector2 Board::LocalPositionToIndices(const engine::Vector2& localPosition) const {
    return IntVector2(localPosition * CELL_SCALE - engine::Vector2{0.5f, 0.5f} +
                      _boardSize.ToVector2() * 0.5f);
}

IntVector2 Board::WorldPositionToIndices(const engine::Vector2& worldPos) const {
    // The inverse transform undoes the board object's own position, rotation and scale before any
    // cell is worked out; the depth it returns is dropped.
    const engine::Vector3 local = GetTransform()->InverseTransformPoint(worldPos.ToVector3(0.0f));
    return LocalPositionToIndices(local.ToVector2());
}
