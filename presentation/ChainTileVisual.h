#pragma once

#include "presentation/BlockTileVisual.h"

// The picture of a chain tile, one sprite per life.
class ChainTileVisual : public BlockTileVisual {};
