/*
 * Stores each transform's local position, rotation and scale, and derives its world values from
 * the parent chain on demand. A change to a local value raises the transform's own count and marks
 * the derived values of its subtree as pending, walking down. A later read walks up instead,
 * computing the value it needs from the parent's and clearing only that value's bit. The hierarchy
 * itself lives in the GameObjects and scenes, which own the objects, so SetParent and
 * SetSiblingIndex move ownership there and then tell the transform.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

bool IsFinite(float x, float y, float z) {
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(z);
}

}  // namespace

void Transform::SetLocalPosition(const Vector3& position) {
    // Setting the value held changes nothing: children keep their world values.
    if (position == _localPosition)
        return;
    _localPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    if (rotation == _localRotation)
        return;
    _localRotation = rotation;
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& scale) {
    if (scale == _localScale)
        return;
    _localScale = scale;
    MarkDirty();
}

// Both values are stored before a single MarkDirty, so the version rises by one and the subtree is
// walked once rather than twice.
void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    if (position == _localPosition && rotation == _localRotation)
        return;
    _localPosition = position;
    _localRotation = rotation;
    MarkDirty();
}

void Transform::MarkDirty() {
    ++_ownVersion;
    MarkDerivedDirty();
}

void Transform::MarkDerivedDirty() {
    // The bits are set before the hook runs, so an override that reads world values gets them
    // computed from the new state.
    _dirty = kAllDerived;
    OnTransformChanged();
    GameObject* owner = GetGameObject();
    if (!owner)
        return;
    for (std::size_t i = 0; i < owner->ChildCount(); ++i) {
        Transform* child = owner->ChildAt(i)->GetTransform();
        // A child with every derived value still pending has had none of them
        // computed since it was last marked, and nothing below it either (each
        // goes through this child's), so its whole subtree is marked already:
        // an item moved together with its visual would otherwise walk the
        // visual's subtree twice.
        if (child->_dirty != kAllDerived)
            child->MarkDerivedDirty();
    }
}

// With own counts of 3 on the root and 2 on its child, the child reads 5. Moving the root makes
// its own count 4 and the child reads 6, though nothing was written to the child.
unsigned long long Transform::Version() const {
    // The own counts up the chain: a change above counts here without a walk
    // down to every transform below it.
    long long total = 0;
    for (const Transform* t = this; t; t = t->Parent())
        total += t->_ownVersion;
    return static_cast<unsigned long long>(total);
}

// With no rotation or scale of its own, a transform only shifts its parent's space, which lets
// both matrices be built without a full multiplication or inversion.
bool Transform::HasPlainLocal() const {
    return _localRotation == Quaternion::Identity() && _localScale == Vector3::One();
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    if (_dirty & kWorldMatrix) {
        const Transform* parent = Parent();
        const bool plain = HasPlainLocal();
        if (!parent) {
            _localToWorld = plain ? Matrix4x4::Translate(_localPosition)
                                  : Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
        } else if (plain) {
            // Only a move under the parent: its matrix with the point carried through.
            _localToWorld = parent->LocalToWorldMatrix();
            // The matrix still holds the parent's values here, so this is the local point in world
            // space; it must be computed before the column is overwritten. Under a parent at (10,
            // 0, 0) with scale 2, a local (1, 0, 0) gives (12, 0, 0).
            const Vector3 at = _localToWorld.MultiplyPoint3x4(_localPosition);
            _localToWorld.m[0][3] = at.x;
            _localToWorld.m[1][3] = at.y;
            _localToWorld.m[2][3] = at.z;
        } else {
            _localToWorld = Matrix4x4::MultiplyAffine(
                parent->LocalToWorldMatrix(),
                Matrix4x4::TRS(_localPosition, _localRotation, _localScale));
        }
        // The comparisons are exact, because the shortcut replaces the inverse by a plain
        // subtraction. A position that is not finite is kept off that shortcut, so that
        // WorldToLocalMatrix can mark it singular.
        const auto& w = _localToWorld.m;
        _worldTranslatesOnly = w[0][0] == 1 && w[0][1] == 0 && w[0][2] == 0 && w[1][0] == 0 &&
                               w[1][1] == 1 && w[1][2] == 0 && w[2][0] == 0 && w[2][1] == 0 &&
                               w[2][2] == 1 && _localToWorld.IsAffine() &&
                               IsFinite(w[0][3], w[1][3], w[2][3]);
        _dirty &= static_cast<unsigned char>(~kWorldMatrix);
    }
    return _localToWorld;
}

const Matrix4x4& Transform::WorldToLocalMatrix() const {
    if (_dirty & (kInverse | kWorldMatrix)) {
        // This call comes first because it also refreshes `_worldTranslatesOnly`, which picks the
        // branch below.
        const Matrix4x4& world = LocalToWorldMatrix();
        const Transform* parent = Parent();
        if (_worldTranslatesOnly) {
            _worldToLocal = Matrix4x4::Translate(-world.GetPosition());
            _singular = false;
        } else if (parent && HasPlainLocal()) {
            // world = parent * T(p), so its inverse is T(-p) * parent's inverse: the
            // parent's, kept while the parent stands still, less p in its last column.
            _worldToLocal = parent->WorldToLocalMatrix();
            // A world position past the float range has no usable inverse either.
            const Vector3 at = world.GetPosition();
            // The parent's `_singular` is current only because its WorldToLocalMatrix was called
            // just above.
            _singular = parent->_singular || !IsFinite(at.x, at.y, at.z);
            if (!_singular) {
                // For a parent at (10, 0, 0) with scale 2, the inverse has 0.5 on the diagonal and
                // -5 in the last column. A local x of 1 makes that -6, and the world x of 12 maps
                // to 0.5 * 12 - 6 = 0, this transform's origin.
                auto& inverse = _worldToLocal.m;
                inverse[0][3] -= _localPosition.x;
                inverse[1][3] -= _localPosition.y;
                inverse[2][3] -= _localPosition.z;
                _singular = !IsFinite(inverse[0][3], inverse[1][3], inverse[2][3]);
            }
            if (_singular)
                _worldToLocal = Matrix4x4::Identity();
        } else {
            // Without an inverse the identity is kept, so points pass through unchanged. The bit
            // is cleared in this case too, so the failed inversion is not tried again until
            // something changes.
            _singular = !world.TryInverseAffine(_worldToLocal);
            if (_singular)
                _worldToLocal = Matrix4x4::Identity();
        }
        _dirty &= static_cast<unsigned char>(~kInverse);
    }
    return _worldToLocal;
}

Vector3 Transform::Position() const {
    // The kept world matrix holds it; without one, carrying the point through the
    // parent's matrix gives the same value without building this one's.
    if (!(_dirty & kWorldMatrix))
        return _localToWorld.GetPosition();
    Transform* parent = Parent();
    return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

// Under a parent whose matrix has no inverse, the world position is stored as the local one, since
// InverseTransformPoint then returns its input.
void Transform::SetPosition(const Vector3& position) {
    Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const {
    if (_dirty & kWorldRotation) {
        Transform* parent = Parent();
        _worldRotation = parent ? parent->Rotation() * _localRotation : _localRotation;
        _dirty &= static_cast<unsigned char>(~kWorldRotation);
    }
    return _worldRotation;
}

// Rotation builds world = parent * local, so the parent's inverse has to stand on the left to
// solve for the local rotation.
void Transform::SetRotation(const Quaternion& rotation) {
    Transform* parent = Parent();
    SetLocalRotation(parent ? parent->Rotation().Inverse() * rotation : rotation);
}

// Multiplies the scales up the chain component by component and leaves rotations out: (3, 1, 1)
// under (2, 1, 1) gives (6, 1, 1).
Vector3 Transform::LossyScale() const {
    if (_dirty & kWorldScale) {
        Transform* parent = Parent();
        _worldScale = parent ? Vector3::Scale(parent->LossyScale(), _localScale) : _localScale;
        _dirty &= static_cast<unsigned char>(~kWorldScale);
    }
    return _worldScale;
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return LocalToWorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    // Fetched before the flag is tested, because building the matrix is what brings
    // `_worldTranslatesOnly` up to date.
    const Matrix4x4& world = LocalToWorldMatrix();
    if (_worldTranslatesOnly)
        return point - world.GetPosition();
    return WorldToLocalMatrix().MultiplyPoint3x4(point);
}

// Uses the rotation alone, so neither position nor scale affects the result, whereas
// TransformVector goes through the world matrix.
Vector3 Transform::TransformDirection(const Vector3& direction) const {
    return Rotation() * direction;
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Rotation().Inverse() * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    return LocalToWorldMatrix().MultiplyVector(vector);
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return WorldToLocalMatrix().MultiplyVector(vector);
}

// Null for a root object, and also for a transform that has no GameObject yet.
Transform* Transform::Parent() const {
    GameObject* owner = GetGameObject();
    return owner && owner->Parent() ? owner->Parent()->GetTransform() : nullptr;
}

// Moves ownership of the object from its old parent or scene to the new one. The checks come
// before anything is touched, so a refused move leaves the hierarchy as it was. Without
// `worldPositionStays` the local values are kept, and the object may land elsewhere in the world.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject* self = GetGameObject();
    if (parent == Parent())
        return;
    if (parent && (parent == this || parent->IsChildOf(this))) {
        throw InvalidOperationException("Cannot make '" + self->Name() +
                                        "' a child of itself or of its own child.");
    }
    // The world values are only read when they are kept.
    Vector3 worldPosition;
    Quaternion worldRotation;
    Vector3 worldScale;
    if (worldPositionStays) {
        worldPosition = Position();
        worldRotation = Rotation();
        worldScale = LossyScale();
    }

    // Read before the object is detached, while Parent() still gives the old parent.
    const Transform* formerParent = Parent();
    const unsigned long long formerParentVersion = formerParent ? formerParent->Version() : 0;

    // Take the object from its current owner.
    std::unique_ptr<GameObject> owned;
    if (GameObject* oldParent = self->Parent()) {
        owned = oldParent->TakeChild(self);
    } else {
        owned = self->GetScene()->TakeRoot(self);
    }

    if (parent) {
        GameObject* newParent = parent->GetGameObject();
        self->_parent = newParent;
        self->SetScene(newParent->GetScene());
        newParent->AddChild(std::move(owned));
    } else {
        // An object that loses its parent becomes a root of the scene it is already in.
        Scene* scene = self->GetScene();
        self->_parent = nullptr;
        scene->AddRoot(std::move(owned));
    }

    if (worldPositionStays) {
        // The fields are written directly rather than through the setters, so the single MarkDirty
        // below covers them all. Until then this transform's own cached values are stale, and only
        // the new parent's are read.
        Transform* newParent = Parent();
        _localPosition =
            newParent ? newParent->InverseTransformPoint(worldPosition) : worldPosition;
        // Under an unrotated parent the world rotation is the local one.
        const Quaternion parentRotation =
            newParent ? newParent->Rotation() : Quaternion::Identity();
        _localRotation = parentRotation == Quaternion::Identity()
                             ? worldRotation
                             : parentRotation.Inverse() * worldRotation;
        if (newParent) {
            const Vector3 parentScale = newParent->LossyScale();
            // A zero parent scale can't be divided out, so the world value is kept: 6 under 2
            // becomes 3, but 6 under 0 stays 6.
            auto divide = [](float value, float by) { return by != 0 ? value / by : value; };
            _localScale =
                Vector3(divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                        divide(worldScale.z, parentScale.z));
        } else {
            _localScale = worldScale;
        }
    }
    // The version counts the chain above, which just changed: taking the old
    // parent's count into the own one keeps it rising whatever the new parent's
    // count is (never below zero), and MarkDirty adds the change itself.
    _ownVersion += static_cast<long long>(formerParentVersion);
    // Take an own count of 2 under a parent at 10, which read 12. The own count becomes 12, this
    // call makes it 13, and under a new parent at 1 the version reads 14.
    MarkDirty();
    OnParentChanged();
    self->RefreshActive();
}

Transform* Transform::Root() const {
    const Transform* current = this;
    while (Transform* parent = current->Parent())
        current = parent;
    return const_cast<Transform*>(current);
}

// The walk starts at this transform, so it counts as a child of itself. A null ancestor gives
// false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* current = this; current; current = current->Parent()) {
        if (current == ancestor)
            return true;
    }
    return false;
}

std::size_t Transform::ChildCount() const {
    return GetGameObject()->ChildCount();
}

// The transform must already belong to a GameObject; an index past the last child throws.
Transform* Transform::GetChild(std::size_t index) const {
    GameObject* owner = GetGameObject();
    if (index >= owner->ChildCount())
        throw ArgumentOutOfRangeException("index", "Transform child out of bounds");
    return owner->ChildAt(index)->GetTransform();
}

// Matches one name per level and recurses with the rest. If a matching child lacks the rest of the
// path, later siblings of the same name are tried: "a/b" is found under the second "a" when the
// first has no "b". An empty piece, as in "a/", matches only a child with an empty name.
Transform* Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    GameObject* owner = GetGameObject();
    for (std::size_t i = 0; i < owner->ChildCount(); ++i) {
        GameObject* child = owner->ChildAt(i);
        if (child->Name() != head)
            continue;
        if (slash == std::string_view::npos)
            return child->GetTransform();
        if (Transform* found = child->GetTransform()->Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

// Searches the parent's children one by one; -1 means the object was not found there, or has
// neither parent nor scene.
int Transform::GetSiblingIndex() const {
    GameObject* self = GetGameObject();
    if (GameObject* parent = self->Parent()) {
        for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
            if (parent->ChildAt(i) == self)
                return static_cast<int>(i);
        }
        return -1;
    }
    return self->GetScene() ? self->GetScene()->IndexOfRoot(self) : -1;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* self = GetGameObject();
    // The index counts places after the object has been taken out: moving A to 1 in [A, B, C]
    // leaves [B, C] and gives [B, A, C]. A negative index, or one past the end, puts it last.
    auto move = [self, index](std::vector<std::unique_ptr<GameObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(),
                               [self](const auto& item) { return item.get() == self; });
        if (it == list.end())
            return;
        std::unique_ptr<GameObject> owned = std::move(*it);
        list.erase(it);
        const std::size_t at = index < 0 || static_cast<std::size_t>(index) > list.size()
                                   ? list.size()
                                   : static_cast<std::size_t>(index);
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(owned));
    };
    if (GameObject* parent = self->Parent()) {
        // Empty slots have to go first: they would count as places for `index`, and the
        // renumbering below dereferences each entry.
        parent->CompactChildren();
        move(parent->_children);
        // The move shifts the objects between the old and new places, so their stored slots must
        // be written again to match the list.
        for (std::size_t i = 0; i < parent->_children.size(); ++i)
            parent->_children[i]->_childSlot = i;
    } else if (Scene* scene = self->GetScene()) {
        scene->MoveRoot(self, index);
    }
    // Only the hook is called: sibling order doesn't enter the world values, so the caches and the
    // version stay as they are.
    OnTransformChanged();
}

}  // namespace engine
