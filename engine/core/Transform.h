#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Position, rotation and scale of a scene object relative to its parent, and
// the object's place among its siblings. World values are derived from the
// parent chain and cached until something above changes.
class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override = default;

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& position);
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& rotation);
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) {
        SetLocalRotation(Quaternion::Euler(degrees));
    }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& scale);
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The world scale, as far as a scale can describe it under rotated parents.
    Vector3 LossyScale() const;

    const Matrix4x4& LocalToWorldMatrix() const;
    // Kept until this transform or one above it changes: positions set every
    // frame under a still parent invert its matrix once, not once per call.
    const Matrix4x4& WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;
    void Translate(const Vector3& offset) { SetPosition(Position() + offset); }

    Transform* Parent() const;
    // Moves the object under `parent` (null: the root of its scene). With
    // `worldPositionStays` it keeps its world position, rotation and scale.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root() const;
    bool IsChildOf(const Transform* ancestor) const;

    std::size_t ChildCount() const;
    Transform* GetChild(std::size_t index) const;
    // The first child with this name; "a/b" walks down a path.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }

    // Counts every change of this transform or one above it, so a reader can
    // cache what it derived from the world matrix.
    unsigned long long Version() const;

protected:
    // Told after the local values or the parent changed (derived transforms
    // recompute their layout).
    virtual void OnTransformChanged() {}
    virtual void OnParentChanged() {}

private:
    friend class GameObject;
    void MarkDirty();
    // MarkDirty below the transform that changed: its count holds the change.
    void MarkDerivedDirty();
    // The world values derived from the parent chain, each kept until this
    // transform or one above it changes.
    enum Derived : unsigned char {
        kWorldMatrix = 1,
        kInverse = 2,
        kWorldRotation = 4,
        kWorldScale = 8,
        kAllDerived = 15,
    };
    bool HasPlainLocal() const;

    Vector3 _localPosition = Vector3::Zero();
    Quaternion _localRotation = Quaternion::Identity();
    Vector3 _localScale = Vector3::One();
    mutable Matrix4x4 _localToWorld = Matrix4x4::Identity();
    mutable Matrix4x4 _worldToLocal = Matrix4x4::Identity();
    mutable Quaternion _worldRotation = Quaternion::Identity();
    mutable Vector3 _worldScale = Vector3::One();
    // Which derived values need computing again (Derived bits).
    mutable unsigned char _dirty = kAllDerived;
    // The world matrix only translates: points map back by a subtraction.
    mutable bool _worldTranslatesOnly = true;
    // The world matrix has no inverse (a zero scale somewhere up the chain).
    mutable bool _singular = false;
    // This transform's own changes, less what a change of parent made up (see
    // SetParent): Version adds the counts up the chain.
    long long _ownVersion = 0;
};

}  // namespace engine
