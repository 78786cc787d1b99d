#pragma once

#include "presentation/BoardItemVisual.h"

// The picture of an ice tile, one sprite per life.
class IceTileVisual : public BoardItemVisual {};
