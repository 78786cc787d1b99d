#pragma once

#include "presentation/BlackholeDizVisual.h"

// The picture of a super blackhole; its larger reach lies in the board rules.
class SuperBlackholeDizVisual : public BlackholeDizVisual {};
