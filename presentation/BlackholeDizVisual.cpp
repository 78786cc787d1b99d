#include "presentation/BlackholeDizVisual.h"

float BlackholeDizVisual::GetBreakAnimationDelayForIAttacker(const BoardItem* target) {
    return _DELAY_BEFORE_EXPLOSION +
           static_cast<float>(DistanceTo(target)) * RING_SPREAD * _DELAY_BETWEEN_ITEM_HITS;
}
