#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

void Transform::SetLocalPosition(const Vector3& position) {
    _localPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    _localRotation = rotation;
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& scale) {
    _localScale = scale;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    _localPosition = position;
    _localRotation = rotation;
    MarkDirty();
}

void Transform::MarkDirty() {
    _worldDirty = true;
    _inverseDirty = true;
    ++_version;
    OnTransformChanged();
    GameObject* owner = GetGameObject();
    if (!owner)
        return;
    for (std::size_t i = 0; i < owner->ChildCount(); ++i)
        owner->ChildAt(i)->GetTransform()->MarkDirty();
}

unsigned long long Transform::Version() const {
    return _version;
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    if (_worldDirty) {
        Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
        Transform* parent = Parent();
        _localToWorld = parent ? parent->LocalToWorldMatrix() * local : local;
        _worldDirty = false;
    }
    return _localToWorld;
}

const Matrix4x4& Transform::WorldToLocalMatrix() const {
    if (_inverseDirty || _worldDirty) {
        _worldToLocal = LocalToWorldMatrix().Inverse();
        _inverseDirty = false;
    }
    return _worldToLocal;
}

Vector3 Transform::Position() const {
    Transform* parent = Parent();
    return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const Vector3& position) {
    Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const {
    Transform* parent = Parent();
    return parent ? parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(const Quaternion& rotation) {
    Transform* parent = Parent();
    SetLocalRotation(parent ? parent->Rotation().Inverse() * rotation : rotation);
}

Vector3 Transform::LossyScale() const {
    Transform* parent = Parent();
    if (!parent)
        return _localScale;
    return Vector3::Scale(parent->LossyScale(), _localScale);
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return LocalToWorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return WorldToLocalMatrix().MultiplyPoint3x4(point);
}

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

Transform* Transform::Parent() const {
    GameObject* owner = GetGameObject();
    return owner && owner->Parent() ? owner->Parent()->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject* self = GetGameObject();
    if (parent == Parent())
        return;
    if (parent && (parent == this || parent->IsChildOf(this))) {
        throw InvalidOperationException("Cannot make '" + self->Name() +
                                        "' a child of itself or of its own child.");
    }
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();

    // Take the object from its current owner.
    std::unique_ptr<GameObject> owned;
    if (GameObject* oldParent = self->Parent()) {
        auto& siblings = oldParent->_children;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [self](const auto& child) { return child.get() == self; });
        owned = std::move(*it);
        siblings.erase(it);
    } else {
        owned = self->GetScene()->TakeRoot(self);
    }

    if (parent) {
        GameObject* newParent = parent->GetGameObject();
        self->_parent = newParent;
        self->SetScene(newParent->GetScene());
        newParent->_children.push_back(std::move(owned));
    } else {
        Scene* scene = self->GetScene();
        self->_parent = nullptr;
        scene->AddRoot(std::move(owned));
    }

    if (worldPositionStays) {
        Transform* newParent = Parent();
        _localPosition =
            newParent ? newParent->InverseTransformPoint(worldPosition) : worldPosition;
        _localRotation =
            newParent ? newParent->Rotation().Inverse() * worldRotation : worldRotation;
        if (newParent) {
            const Vector3 parentScale = newParent->LossyScale();
            auto divide = [](float value, float by) { return by != 0 ? value / by : value; };
            _localScale =
                Vector3(divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                        divide(worldScale.z, parentScale.z));
        } else {
            _localScale = worldScale;
        }
    }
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

Transform* Transform::GetChild(std::size_t index) const {
    GameObject* owner = GetGameObject();
    if (index >= owner->ChildCount())
        throw ArgumentOutOfRangeException("index", "Transform child out of bounds");
    return owner->ChildAt(index)->GetTransform();
}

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
        move(parent->_children);
    } else if (Scene* scene = self->GetScene()) {
        move(scene->_roots);
    }
    OnTransformChanged();
}

}  // namespace engine
