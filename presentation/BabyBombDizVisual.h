#pragma once

#include "presentation/BlackholeDizVisual.h"

// The picture of a baby bomb: a blackhole's timing.
class BabyBombDizVisual : public BlackholeDizVisual {};
