#pragma once

#include <memory>
#include <vector>

#include "commands/core/Command.h"
#include "commands/pools/DeltaPool.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/BlendMode.h"
#include "engine/render/SpriteRenderer.h"

// Lights a diorama stage's sprites up one after another each time the stage is
// shown: every sprite hides, then a glowing copy of it flashes white in turn,
// throws sparkles shaped like it and fades while the sprite comes back.
//
// The copies come from the pool of "SpriteRendererAddOnTop" and go back to it
// after the reveal. A stage hidden again before its reveal has ended gets its
// sprites' colours back at once, so showing it later never remembers a
// half-faded colour as the sprite's own.
class WorldStageArtFlashReveal : public engine::Behaviour {
public:
    static constexpr float DEFAULT_STAGGER_SECONDS = 0.075f;
    static constexpr const char* EFFECT_NAME = "SpriteRendererAddOnTop";
    static constexpr int EFFECT_POOL_SIZE = 10;
    static constexpr float COPY_DEPTH_OFFSET = 0.025f;
    static constexpr float FLASH_IN_SECONDS = 0.35f;
    static constexpr float HOLD_SECONDS = 0.15f;
    static constexpr float FLASH_OUT_SECONDS = 0.35f;
    static constexpr float SPRITE_RETURN_SECONDS = 0.15f;
    static constexpr float SPRITE_RETURN_DELAY = 0.15f;
    static constexpr float RECYCLE_AFTER_SECONDS = 2.5f;

    float staggerAnimationDuration = DEFAULT_STAGGER_SECONDS;
    // How the glowing copy and its sparkles blend over the diorama.
    engine::BlendMode maskedAddMaterial = engine::BlendMode::Additive;
    engine::BlendMode maskedAddParticleMaterial = engine::BlendMode::Additive;

    // Set to choose the sprites; unset, the sprites of this object and its
    // active children are collected the first time it is enabled.
    void SetRenderersFromRoot(const std::vector<engine::SpriteRenderer*>& renderers);
    const std::vector<engine::Ref<engine::SpriteRenderer>>& RenderersFromRoot() const {
        return _renderersFromRoot;
    }

    void CreateAnimationsForRootRenderers();
    bool IsRevealing() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Hidden {
        engine::Ref<engine::SpriteRenderer> renderer;
        engine::Color color;
    };

    // A glowing copy in use; once its return is scheduled the pool takes it
    // back by itself.
    struct Copy {
        engine::Ref<engine::GameObject> object;
        std::shared_ptr<DeltaPool> pool;
        bool returnScheduled = false;
    };

    KeloDesignPatterns::Command::CommandPtr RevealOne(engine::SpriteRenderer& renderer, int order);
    // Stops a running reveal: sprites get their colours back, copies whose
    // return is not yet scheduled go back to the pool.
    void StopReveal();

    std::vector<engine::Ref<engine::SpriteRenderer>> _renderersFromRoot;
    bool _renderersCollected = false;
    std::vector<Hidden> _hidden;
    std::vector<std::shared_ptr<Copy>> _copies;
    std::shared_ptr<KeloDesignPatterns::Command::Command> _reveal;
};
