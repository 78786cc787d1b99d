#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "foundation/geometry/Ray.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
}  // namespace engine

namespace KeloUtilities {

// Helpers over transforms and UI rectangles, the transform first.
//
// The rectangle operations that read world corners share one corner buffer so
// that layout and overlap queries made every frame allocate nothing; they are
// for the main thread only and not re-entrant.
class TransformExtensions {
public:
    TransformExtensions() = delete;

    enum class RectTransformScreenAnchor { Center = 0, Left = 1, Right = 2, Top = 3, Bottom = 4 };
    enum class RectTransformVisibilityCheckType { Horizontal = 0, Vertical = 1, AllInclusive = 2 };
    // Which coordinates a setter replaces: the local ones or the world ones.
    enum class Space { Self, World };

    // The transform, then every descendant depth-first: a child, its subtree, the next child.
    static std::vector<engine::Transform*> FlattenHierarchy(engine::Transform* parentTransform);
    static std::vector<engine::Transform*> GetImmediateChildren(engine::Transform* parentTransform);
    // The direct children's objects that are active in the hierarchy, in sibling order.
    static std::vector<engine::GameObject*> GetActiveChildren(engine::Transform* transform);

    static void SetXPos(engine::Transform* transform, float x, Space space = Space::Self);
    static void SetYPos(engine::Transform* transform, float y, Space space = Space::Self);
    static void SetZPos(engine::Transform* transform, float z, Space space = Space::Self);
    static void SetXScale(engine::Transform* transform, float x);
    static void SetYScale(engine::Transform* transform, float y);
    static void SetZScale(engine::Transform* transform, float z);

    // With `position` false the world vector is taken as a direction (no translation).
    static engine::Vector3 WorldToLocalPosition(engine::Transform* transform,
                                                const engine::Vector3& worldPos,
                                                bool position = true);
    static engine::Vector3 WorldToLocalDirection(engine::Transform* transform,
                                                 const engine::Vector3& worldDirection);
    static engine::Vector3 LocalToWorldPosition(engine::Transform* transform,
                                                const engine::Vector3& localPos);
    static engine::Vector3 LocalToWorldDirection(engine::Transform* transform,
                                                 const engine::Vector3& localDirection);
    // From the world position along the transform's forward axis.
    static Geometry::Ray GetRay(engine::Transform* transform);

    // Destroys every child's object, at the end of the frame or at once.
    static void DestroyChildren(engine::Transform* transform, bool isImmediate = false);

    // A fresh copy of the resource template `templatePath` under `trans` at its world
    // position and rotation, named as the engine names template copies; gives the copy's T.
    // The engine builds objects from templates rather than cloning live ones, so the
    // template is named by its resource path.
    template <typename T>
    static T* InstantiateChild(engine::Transform* trans, const std::string& templatePath,
                               bool worldPosStays = false);
    template <typename T>
    static T* InstantiateChild(engine::Transform* trans, const std::string& templatePath,
                               const engine::Vector3& pos, const engine::Quaternion& rot,
                               const std::string& name, bool worldPosStays = false);

    // The world-axis box enclosing the local box carried by the transform.
    static engine::Bounds TransformBoundsFromLocalToWorld(engine::Transform* _transform,
                                                          const engine::Bounds& _localBounds);

    static void ResetLocalValues(engine::Transform* t);
    // Makes the rectangle cover its parent exactly.
    static void FillParent(engine::RectTransform* rectTransform);
    // Anchors at the centre of the parent keeping the current size.
    static void CenterAnchors(engine::RectTransform* rect);
    // Left or right: pins to that edge of the parent; then the anchored position is zero and
    // the height that of the parent (which must be a UI rectangle: NullReferenceException).
    static void FillParentEdge(engine::RectTransform* rectTransform,
                               RectTransformScreenAnchor edge);

    // Where the element's centre or edge lies in `parentTransform`'s local space, with half the
    // parent's size added towards that edge (see the cpp for the exact rule).
    static engine::Vector2 GetLocalPointInRectangle(
        engine::RectTransform* element, engine::RectTransform* parentTransform,
        engine::Canvas* rootCanvas,
        RectTransformScreenAnchor anchor = RectTransformScreenAnchor::Center);
    // Whether `rect` overlaps `element` on screen, edges included. Without a canvas the main
    // camera looks at both.
    static bool OverlapsRect(engine::RectTransform* element, engine::RectTransform* rect,
                             engine::Canvas* rootCanvas,
                             RectTransformVisibilityCheckType checkType =
                                 RectTransformVisibilityCheckType::AllInclusive);
    // Moves the anchors onto the rectangle's own corners so it scales with its parent.
    static void AnchorToSelf(engine::RectTransform* anchoredRect,
                             engine::RectTransform* anchoredRectParent,
                             const engine::Vector2& pivot);
    // The local point of `rect` under the screen point; (0, 0) when it cannot be converted.
    static engine::Vector2 GetRectTransformPositionInCanvas(engine::RectTransform* rect,
                                                            const engine::Vector2& screenPoint,
                                                            engine::Camera* canvasCamera);
    // The world x and y of the middle of the rectangle or of one of its edges.
    static engine::Vector2 AnchoredPoisitionToWorldPosition(engine::RectTransform* rect,
                                                            RectTransformScreenAnchor forAnchor);

private:
    template <typename T>
    static T* InstantiateAndParent(const std::string& templatePath, const engine::Vector3& pos,
                                   const engine::Quaternion& rot, engine::Transform* parent,
                                   const std::string& name, bool worldPosStays = false);
    // Builds the template's tree, places and parents it; throws when the template is missing.
    static engine::GameObject* InstantiateObject(const std::string& templatePath,
                                                 const engine::Vector3& pos,
                                                 const engine::Quaternion& rot,
                                                 engine::Transform* parent, const std::string& name,
                                                 bool worldPosStays);
    // The shared corner buffer, filled with `rect`'s world corners.
    static const std::array<engine::Vector3, 4>& WorldCornersOf(const engine::RectTransform& rect);
    // The camera the canvas is seen through for screen conversions (null: an overlay).
    static engine::Camera* CameraOf(const engine::Canvas* canvas);
    // The template's own name: the engine names copies after the path's last part.
    static std::string TemplateName(const std::string& templatePath);

    static std::array<engine::Vector3, 4> _worldCorners;
};

template <typename T>
T* TransformExtensions::InstantiateAndParent(const std::string& templatePath,
                                             const engine::Vector3& pos,
                                             const engine::Quaternion& rot,
                                             engine::Transform* parent, const std::string& name,
                                             bool worldPosStays) {
    engine::GameObject* copy =
        InstantiateObject(templatePath, pos, rot, parent, name, worldPosStays);
    if (T* component = copy->GetComponent<T>())
        return component;
    // A copy without the asked-for component is of no use to the caller: do not leave it.
    engine::Object::DestroyImmediate(copy);
    throw engine::InvalidOperationException("The template '" + templatePath +
                                            "' has no component of the requested type.");
}

template <typename T>
T* TransformExtensions::InstantiateChild(engine::Transform* trans, const std::string& templatePath,
                                         bool worldPosStays) {
    if (!trans)
        throw engine::NullReferenceException();
    return InstantiateAndParent<T>(templatePath, trans->Position(), trans->Rotation(), trans,
                                   TemplateName(templatePath), worldPosStays);
}

template <typename T>
T* TransformExtensions::InstantiateChild(engine::Transform* trans, const std::string& templatePath,
                                         const engine::Vector3& pos, const engine::Quaternion& rot,
                                         const std::string& name, bool worldPosStays) {
    if (!trans)
        throw engine::NullReferenceException();
    return InstantiateAndParent<T>(templatePath, pos, rot, trans, name, worldPosStays);
}

}  // namespace KeloUtilities
