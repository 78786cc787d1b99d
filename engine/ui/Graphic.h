#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Mesh.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Canvas;
class RectTransform;

// Something drawn on a canvas: a mesh built over its object's rectangle, in
// its colour, optionally a target for pointer hits.
//
// The mesh is built by OnPopulateMesh (a plain quad by default; custom
// graphics override it and add their own triangles), then passed through the
// object's mesh modifiers. It is rebuilt when marked dirty and whenever the
// rectangle's shape changes. Vertex colours are final: OnPopulateMesh writes
// the graphic's colour into them, and drawing multiplies them only by the
// canvas-renderer tint (what button transitions fade) and the alpha of the
// canvas groups above.
//
// The graphic's object should have a RectTransform; without one the mesh is
// empty and the graphic is never hit.
class Graphic : public Behaviour {
public:
    // One texture's share of the mesh, in the object's local space.
    struct Batch {
        std::string texture;  // a resource path; empty draws the vertex colours alone
        Mesh mesh;
    };

    Graphic();
    ~Graphic() override;

    Color GetColor() const { return _color; }
    virtual void SetColor(const Color& color);
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }
    BlendMode GetBlendMode() const { return _blendMode; }
    void SetBlendMode(BlendMode mode) { _blendMode = mode; }

    RectTransform* GetRectTransform() const;
    // The nearest canvas at or above this object, or null.
    Canvas* GetCanvas() const;
    // The texture the default mesh samples; empty for none.
    virtual std::string MainTexture() const { return {}; }
    // Whether texture coordinates beyond [0, 1] repeat the texture (a stroke
    // tiling along its length). The batches are then cut at whole
    // coordinates, since the renderers sample only within [0, 1].
    virtual bool TextureRepeats() const { return false; }

    // A tint on top of the colour, separate from it so transitions can fade it
    // without touching the colour game code sets.
    Color CanvasRendererColor() const { return _rendererColor; }
    void SetCanvasRendererColor(const Color& color);
    // Fades the tint towards `target` over `duration` seconds (at once for 0).
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha,
                        bool useRgb = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    // Asks for the mesh to be rebuilt before it is next drawn or read.
    void SetVerticesDirty();
    // The graphic's preferred size changed: layouts run again.
    void SetLayoutDirty();
    // The texture changed (a custom graphic's MainTexture): the mesh is split
    // by texture when it is rebuilt, so this rebuilds it.
    void SetMaterialDirty() { SetVerticesDirty(); }
    void SetAllDirty();

    // The mesh as built by OnPopulateMesh and the modifiers (rebuilt first
    // when needed), and its split by texture.
    const VertexHelper& Vertices();
    const std::vector<Batch>& Batches();
    void Rebuild();

    // Whether a point in the object's local space hits the graphic: inside the
    // rectangle and accepted by IsRaycastLocationValid.
    bool ContainsLocalPoint(const Vector2& local) const;
    virtual bool IsRaycastLocationValid(const Vector2& local) const;

    // Where the graphic came in the draw order of its canvas at the last draw
    // or hit test; later ones are drawn on top.
    int Depth() const { return _depth; }

    // The canvas tells the graphic how many screen pixels one of its local
    // units spans before it draws, so text can pick a crisp glyph size.
    virtual void PrepareForDraw(float pixelsPerUnit) { (void)pixelsPerUnit; }

protected:
    virtual void OnPopulateMesh(VertexHelper& vertices);
    // The texture of the triangle whose first corner is `vertex` (text draws
    // from several atlas pages).
    virtual std::string TextureForVertex(int vertex) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend class Canvas;

    void ApplyModifiers(VertexHelper& vertices);
    void SplitByTexture();
    void AdvanceFade();

    Color _color = Color::White();
    Color _rendererColor = Color::White();
    bool _raycastTarget = true;
    BlendMode _blendMode = BlendMode::Alpha;
    bool _verticesDirty = true;
    Rect _builtRect;
    VertexHelper _vertices;
    std::vector<Batch> _batches;
    int _depth = -1;

    struct Fade {
        Color from;
        Color to;
        float duration = 0.0f;
        float elapsed = 0.0f;
        bool unscaled = true;
        bool active = false;
    };
    Fade _fade;
};

}  // namespace engine
