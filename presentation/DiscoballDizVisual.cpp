#include "presentation/DiscoballDizVisual.h"

#include "board/model/BoardItem.h"
#include "engine/core/Log.h"
#include "presentation/ClassicDizVisual.h"

void DiscoballDizVisual::OnSpawned(const std::shared_ptr<DeltaPool>& fromPool) {
    PowerUpDizVisual::OnSpawned(fromPool);
    _delayIndex = 0;
    _cachedDelaysForIndices.clear();
    cachedClassicVisualTargetsForProjectiles.clear();
}

DiscoProjectileDelayData DiscoballDizVisual::GetDelayDataForIndices(IntVector2 indices) {
    if (auto found = _cachedDelaysForIndices.find(indices); found != _cachedDelaysForIndices.end())
        return found->second;
    ++_delayIndex;
    DiscoProjectileDelayData data;
    data.projectileDelay =
        static_cast<float>(_delayIndex) * _DELAY_BETWEEN_ITEM_HITS + _DELAY_BEFORE_PROJECTILES;
    data.visualDelay = data.projectileDelay + _DURATION_OF_PROJECTILE_MOVE;
    _cachedDelaysForIndices.emplace(indices, data);
    return data;
}

float DiscoballDizVisual::GetBreakAnimationDelayForIAttacker(const BoardItem* target) {
    return target ? GetDelayDataForIndices(target->CurrentIndices()).visualDelay : 0.0f;
}

bool DiscoballDizVisual::AddClassicVisualTargetForProjectile(IntVector2 indices,
                                                             ClassicDizVisual* visual) {
    // Thrown in the middle of a turn this would leave the board half resolved:
    // the first record stands and the turn goes on.
    if (!cachedClassicVisualTargetsForProjectiles.emplace(indices, visual).second) {
        engine::Log::Error(DUPLICATE_TARGET_MESSAGE + indices.ToString() + ".");
        return false;
    }
    return true;
}
