#pragma once

#include "presentation/BoardItemVisual.h"

// The picture of a gap: the board's background shows the hole.
class GapSpaceVisual : public BoardItemVisual {};
