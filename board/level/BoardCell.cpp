/*
 * Builds the default cell and gives older loaded cells a space descriptor.
 */
#include "board/level/BoardCell.h"

BoardCell BoardCell::DefaultCell() {
    BoardCell cell;
    cell.diz = DizDescriptor(BoardItemType::ClassicDiz, DizColor::Random);
    cell.tile = TileDescriptor(BoardItemType::None);
    cell.space = BoardSpaceDescriptor(BoardItemType::EmptyBoardSpace);
    cell.boardSpace = BoardItemType::None;
    return cell;
}

void BoardCell::OnAfterLoad() {
    // If boardSpace is None as well, the space keeps kind None.
    if (space.boardItemType == BoardItemType::None)
        space = BoardSpaceDescriptor(boardSpace);
}
