#pragma once

#include <memory>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "foundation/grid/IntVector2.h"
#include "presentation/PowerUpDizVisual.h"

class ClassicDizVisual;

// When a discoball's projectile to a cell leaves and when the target there breaks.
struct DiscoProjectileDelayData {
    float visualDelay = 0.0f;
    float projectileDelay = 0.0f;
};

// The picture of a discoball: a projectile flies to each plain diz it attacks,
// one after another, and each target breaks as its projectile arrives.
class DiscoballDizVisual : public PowerUpDizVisual {
public:
    static constexpr float _DELAY_BEFORE_PROJECTILES = 0.2f;
    static constexpr float _DELAY_BETWEEN_ITEM_HITS = 0.08f;
    static constexpr float _DURATION_OF_PROJECTILE_MOVE = 0.7f;
    static constexpr const char* DUPLICATE_TARGET_MESSAGE =
        "A discoball already sends a projectile to cell ";

    // A visual from the pool starts a new attack: no delays, no targets.
    void OnSpawned(const std::shared_ptr<DeltaPool>& fromPool) override;

    // The moment the projectile to the target's cell arrives.
    AudioPlayer::SFX_IDs CreationSoundFX() const override {
        return AudioPlayer::SFX_IDs::Discoball_Create;
    }
    float GetBreakAnimationDelayForIAttacker(const BoardItem* target) override;
    // The cell's delays, fixed on first request: the n-th cell asked for sends
    // its projectile after n * 0.08 + 0.2 s and breaks 0.7 s later.
    DiscoProjectileDelayData GetDelayDataForIndices(IntVector2 indices);

    // Records the classic diz a projectile flies to. A cell is recorded once per
    // attack; a second record is logged as an error and ignored (the first stays).
    bool AddClassicVisualTargetForProjectile(IntVector2 indices, ClassicDizVisual* visual);

    // The plain davi the projectiles fly to, by cell.
    std::unordered_map<IntVector2, engine::Ref<ClassicDizVisual>>
        cachedClassicVisualTargetsForProjectiles;

private:
    int _delayIndex = 0;
    std::unordered_map<IntVector2, DiscoProjectileDelayData> _cachedDelaysForIndices;
};
