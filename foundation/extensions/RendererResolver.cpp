/*
 * Gives callers one way to read and write an object's colour, whichever component draws it. The
 * factory looks the component up once and hands back a solver that owns no component, only a
 * reference to it. Each later colour call goes through Live, which resolves that reference afresh,
 * so a component destroyed in between raises an exception.
 */
#include "foundation/extensions/RendererResolver.h"

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

namespace KeloUtilities {

namespace {
// A renderer destroyed since the solver was made fails like any access to a missing object.
template <typename T>
T& Live(const engine::Ref<T>& renderer) {
    T* object = renderer.Get();
    if (!object)
        throw engine::NullReferenceException();
    return *object;
}
}  // namespace

RendererResolver::GraphicRendererSolver::GraphicRendererSolver(engine::Graphic* renderer)
    : _renderer(renderer) {}

engine::Color RendererResolver::GraphicRendererSolver::GetColor() {
    return Live(_renderer).GetColor();
}

void RendererResolver::GraphicRendererSolver::SetColor(const engine::Color& color) {
    Live(_renderer).SetColor(color);
}

RendererResolver::SpriteRendererSolver::SpriteRendererSolver(engine::SpriteRenderer* renderer)
    : _renderer(renderer) {}

engine::Color RendererResolver::SpriteRendererSolver::GetColor() {
    return Live(_renderer).GetColor();
}

void RendererResolver::SpriteRendererSolver::SetColor(const engine::Color& color) {
    Live(_renderer).SetColor(color);
}

// A null object throws, while an object that has neither component gives a null solver, so callers
// must check the result. The lookup is not repeated: a graphic added later needs a new solver.
std::unique_ptr<IRendererSolver> RendererResolver::GetRendererSolver(
    engine::GameObject* gameObject) {
    if (!gameObject)
        throw engine::NullReferenceException();
    if (auto* graphic = gameObject->GetComponent<engine::Graphic>())
        return std::make_unique<GraphicRendererSolver>(graphic);
    if (auto* sprite = gameObject->GetComponent<engine::SpriteRenderer>())
        return std::make_unique<SpriteRendererSolver>(sprite);
    return nullptr;
}

}  // namespace KeloUtilities
