#pragma once

#include "presentation/SoilSpaceVisual.h"

// The floor of a grass cell.
class GrassSpaceVisual : public SoilSpaceVisual {};
