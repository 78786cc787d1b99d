#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "foundation/extensions/IRendererSolver.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace KeloUtilities {

// Finds what draws an object and wraps it in one colour interface.
class RendererResolver {
public:
    RendererResolver() = delete;

    // Reads and writes a UI graphic's colour.
    class GraphicRendererSolver : public IRendererSolver {
    public:
        explicit GraphicRendererSolver(engine::Graphic* renderer);
        engine::Color GetColor() override;
        void SetColor(const engine::Color& color) override;

    private:
        engine::Ref<engine::Graphic> _renderer;
    };

    // Reads and writes a sprite renderer's colour.
    class SpriteRendererSolver : public IRendererSolver {
    public:
        explicit SpriteRendererSolver(engine::SpriteRenderer* renderer);
        engine::Color GetColor() override;
        void SetColor(const engine::Color& color) override;

    private:
        engine::Ref<engine::SpriteRenderer> _renderer;
    };

    // A new solver around the object's UI graphic, else its sprite renderer; null when it has
    // neither. The graphic wins on an object with both.
    static std::unique_ptr<IRendererSolver> GetRendererSolver(engine::GameObject* gameObject);
};

}  // namespace KeloUtilities
