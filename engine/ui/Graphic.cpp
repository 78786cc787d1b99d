/*
 * Builds and caches the mesh of a canvas element, splits it by texture, and runs the tint fades
 * laid over it. Most changes only set a dirty flag; the work happens when Vertices or Batches is
 * next read, which also rebuilds if the rectangle differs from the one last built. A rebuild lets
 * OnPopulateMesh write vertices, passes them through the object's mesh modifiers, then sorts the
 * triangles into one batch per texture. The tint is kept apart from the mesh, so a fade, advanced
 * in Update, needs no rebuild.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Time.h"
#include "engine/render/MeshWrap.h"
#include "engine/tween/TweenProperties.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/LayoutRevision.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Tweens reach a graphic's colour and alpha by the names "color" and "alpha".
void RegisterTweenProperties() {
    // The static makes the first Graphic constructed do the registering; later constructors find
    // it done.
    static const bool registered = [] {
        TweenProperties::RegisterColor<Graphic>(
            "Graphic", [](const Graphic& graphic) { return graphic.GetColor(); },
            [](Graphic& graphic, const Color& color) { graphic.SetColor(color); });
        return true;
    }();
    (void)registered;
}

// A component that is not a Behaviour has no enabled state to ask for, so being alive and not
// about to be destroyed is enough.
bool ModifierIsOn(Component* component) {
    if (!component->IsAlive() || component->IsDestroyRequested())
        return false;
    if (auto* behaviour = dynamic_cast<Behaviour*>(component))
        return behaviour->IsActiveAndEnabled();
    return true;
}

}  // namespace

Graphic::Graphic() {
    RegisterTweenProperties();
}

Graphic::~Graphic() = default;

void Graphic::SetColor(const Color& color) {
    if (color == _color)
        return;
    _color = color;
    SetVerticesDirty();
}

RectTransform* Graphic::GetRectTransform() const {
    return dynamic_cast<RectTransform*>(GetTransform());
}

Canvas* Graphic::GetCanvas() const {
    GameObject* owner = GetGameObject();
    return owner ? owner->GetComponentInParent<Canvas>() : nullptr;
}

// Stops a running fade first; otherwise its next step would overwrite the colour set here.
void Graphic::SetCanvasRendererColor(const Color& color) {
    _fade.active = false;
    _rendererColor = color;
}

// Channels that are not selected keep their present tint: fading only alpha to 0.2 from (1, 0.5,
// 0.5, 1) aims at (1, 0.5, 0.5, 0.2).
void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale,
                             bool useAlpha, bool useRgb) {
    Color to = _rendererColor;
    if (useRgb) {
        to.r = target.r;
        to.g = target.g;
        to.b = target.b;
    }
    if (useAlpha)
        to.a = target.a;
    // Written as a negation so that a NaN duration also takes the immediate path; AdvanceFade can
    // then divide by a duration known to be above zero.
    if (!(duration > 0.0f) || !IsActiveAndEnabled()) {
        SetCanvasRendererColor(to);
        return;
    }
    // Starting from the present tint lets a new fade take over from a running one without a jump.
    _fade = {_rendererColor, to, duration, 0.0f, ignoreTimeScale, true};
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(Color(0, 0, 0, alpha), duration, ignoreTimeScale, true, false);
}

void Graphic::AdvanceFade() {
    if (!_fade.active)
        return;
    _fade.elapsed += _fade.unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    // With a duration of 0.2 s and 0.05 s elapsed, t is 0.25. The cap at 1 is needed because the
    // lerp does not clamp, and a long frame would overshoot the target.
    const float t = std::min(1.0f, _fade.elapsed / _fade.duration);
    _rendererColor = Color::LerpUnclamped(_fade.from, _fade.to, t);
    if (t >= 1.0f)
        _fade.active = false;
}

void Graphic::Update() {
    AdvanceFade();
}

void Graphic::SetVerticesDirty() {
    _verticesDirty = true;
}

void Graphic::SetLayoutDirty() {
    LayoutRevision::Bump();
}

void Graphic::SetAllDirty() {
    SetVerticesDirty();
    SetLayoutDirty();
}

void Graphic::OnEnable() {
    SetAllDirty();
}

// An unfinished fade is dropped, which leaves the tint at the value it had reached.
void Graphic::OnDisable() {
    _fade.active = false;
    LayoutRevision::Bump();
}

const VertexHelper& Graphic::Vertices() {
    const RectTransform* rect = GetRectTransform();
    // Comparing rectangles catches size changes that were not announced through SetVerticesDirty.
    if (_verticesDirty || (rect && rect->GetRect() != _builtRect))
        Rebuild();
    return _vertices;
}

const std::vector<Graphic::Batch>& Graphic::Batches() {
    // Called for its rebuild check, which refreshes the batches along with the vertices.
    Vertices();
    return _batches;
}

void Graphic::Rebuild() {
    // Cleared before the callbacks run, so a SetVerticesDirty made from OnPopulateMesh or a
    // modifier survives and causes another rebuild on the next read.
    _verticesDirty = false;
    _vertices.Clear();
    if (const RectTransform* rect = GetRectTransform()) {
        _builtRect = rect->GetRect();
        Guarded("Graphic mesh", [&] { OnPopulateMesh(_vertices); });
        ApplyModifiers(_vertices);
    }
    // Runs without a rectangle too, so that batches from an earlier build are removed.
    SplitByTexture();
    if (TextureRepeats()) {
        for (Batch& batch : _batches) {
            if (batch.texture.empty())
                continue;
            Mesh wrapped;
            MeshWrap::Repeat(batch.mesh, wrapped);
            batch.mesh = std::move(wrapped);
        }
    }
}

// Modifiers run in component order on the same vertices, so each one sees the results of those
// before it. The count is read anew on every pass, which keeps the index in range if a modifier
// adds or removes components.
void Graphic::ApplyModifiers(VertexHelper& vertices) {
    GameObject* owner = GetGameObject();
    if (!owner)
        return;
    for (std::size_t i = 0; i < owner->ComponentCount(); ++i) {
        Component* component = owner->ComponentAt(i);
        auto* modifier = dynamic_cast<IMeshModifier*>(component);
        if (modifier && ModifierIsOn(component))
            Guarded("Mesh modifier", [&] { modifier->ModifyMesh(vertices); });
    }
}

// Batches appear in the order their textures are first met, and a later triangle joins the
// existing batch of its texture. Triangles (0, 1, 2) and (2, 3, 0) with one texture give four
// vertices and the indices 0, 1, 2, 2, 3, 0.
void Graphic::SplitByTexture() {
    _batches.clear();
    const std::vector<UIVertex>& source = _vertices.Vertices();
    const std::vector<int>& indices = _vertices.Indices();
    const int count = static_cast<int>(source.size());
    // Where each source vertex went in the batch of the current triangle.
    std::vector<std::pair<std::size_t, int>> placed(source.size(), {SIZE_MAX, -1});
    // The bound drops one or two leftover indices that do not make a whole triangle.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int a = indices[t];
        const int b = indices[t + 1];
        const int c = indices[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count)
            continue;  // a modifier's bad index must not take the frame down
        const std::string texture = TextureForVertex(a);
        auto found = std::find_if(_batches.begin(), _batches.end(),
                                  [&](const Batch& batch) { return batch.texture == texture; });
        if (found == _batches.end()) {
            _batches.push_back({texture, {}});
            // push_back may have moved the batches, so the iterator is taken again.
            found = _batches.end() - 1;
        }
        const std::size_t batchIndex = static_cast<std::size_t>(found - _batches.begin());
        Mesh& mesh = found->mesh;
        for (int corner : {a, b, c}) {
            auto& [whichBatch, at] = placed[static_cast<std::size_t>(corner)];
            // Indices count within one mesh, so a vertex shared by triangles of two textures is
            // copied into both. Only its latest batch is remembered; returning to an earlier batch
            // adds another copy.
            if (whichBatch != batchIndex) {
                const UIVertex& v = source[static_cast<std::size_t>(corner)];
                at = static_cast<int>(mesh.vertices.size());
                whichBatch = batchIndex;
                // The vertical texture coordinate is flipped here: uv0.y = 0 becomes 1 in the
                // mesh.
                mesh.vertices.push_back({v.position, Color(v.color), {v.uv0.x, 1.0f - v.uv0.y}});
            }
            mesh.indices.push_back(at);
        }
    }
}

std::string Graphic::TextureForVertex(int) const {
    return MainTexture();
}

// Texture coordinates run from 0 to 1 across the rectangle, starting at (XMin, YMin). An override
// has to write its own vertex colours, since nothing later in the rebuild applies _color.
void Graphic::OnPopulateMesh(VertexHelper& vertices) {
    const RectTransform* rect = GetRectTransform();
    if (!rect)
        return;
    const Rect r = rect->GetRect();
    const Color32 color = _color.ToColor32();
    vertices.AddUIVertexQuad({UIVertex{{r.XMin(), r.YMin(), 0.0f}, color, {0.0f, 0.0f}},
                              UIVertex{{r.XMin(), r.YMax(), 0.0f}, color, {0.0f, 1.0f}},
                              UIVertex{{r.XMax(), r.YMax(), 0.0f}, color, {1.0f, 1.0f}},
                              UIVertex{{r.XMax(), r.YMin(), 0.0f}, color, {1.0f, 0.0f}}});
}

bool Graphic::ContainsLocalPoint(const Vector2& local) const {
    const RectTransform* rect = GetRectTransform();
    if (!rect)
        return false;
    const Rect r = rect->GetRect();
    // Closed on every edge: a touch on the border of a button hits it.
    if (local.x < r.XMin() || local.x > r.XMax() || local.y < r.YMin() || local.y > r.YMax())
        return false;
    // Overrides are asked only about points inside the rectangle, so they can narrow the hit area
    // but not widen it.
    return IsRaycastLocationValid(local);
}

bool Graphic::IsRaycastLocationValid(const Vector2&) const {
    return true;
}

}  // namespace engine
