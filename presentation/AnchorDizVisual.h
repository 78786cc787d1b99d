#pragma once

#include "presentation/BoardItemVisual.h"

// The picture of an anchor diz.
class AnchorDizVisual : public BoardItemVisual {};
