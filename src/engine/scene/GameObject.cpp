/*
 * Manages an object's place in the tree, its transform and its components. Only local position,
 * rotation and scale are stored; world values are worked out on request by walking up the parents,
 * so moving a parent needs no update of its children. Changes of parent or active state and new
 * components go through the world, while sibling order is changed here, directly in the world's
 * list.
 */
#include "engine/scene/GameObject.hpp"

#include "engine/app/App.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/World.hpp"

#include <algorithm>
#include <cmath>

namespace cw {
namespace {

// Turns about the z axis and leaves z alone: (1, 0) turned by 90 degrees becomes (0, 1).
Vector3 Rotate(Vector3 v, float degrees) {
    const float r = degrees * kDeg2Rad;
    // Most objects are not turned: cos(+-0) is 1 and sin(+-0) is the same zero, exactly.
    if (degrees == 0) return {v.x - v.y * r, v.x * r + v.y, v.z};
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

} // namespace

GameObject::GameObject(World& world, std::string_view n) : name(n), world_(&world) {}

GameObject::~GameObject() {
    // Children and components go first, so their handles to this object never see a half-gone parent.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string_view name, GameObject* parent) {
    return App::Current()->GetWorld().Create(name, parent);
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[index].get();
}

int GameObject::GetSiblingIndex() const {
    const auto& siblings = world_->SiblingsOf(const_cast<GameObject*>(this));
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = world_->SiblingsOf(this);
    const int from = GetSiblingIndex();
    const int last = static_cast<int>(siblings.size()) - 1;
    // Any index out of range means the last place: with four siblings, both -1 and 9 give 3.
    const int to = (index < 0 || index > last) ? last : index;
    if (from < 0 || from == to) return;
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    // The index counts in the finished list, so it needs no correction after the erase: moving A
    // in A B C D to 2 leaves B C D, then gives B C A D.
    siblings.insert(siblings.begin() + to, std::move(self));
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    // Moving an object under itself or its own descendant would close a loop that the walks up the
    // parents never leave.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    // World values depend on the parent, so they are read before it changes. When they need not
    // stay, the local values are kept and the object moves with its new parent.
    const Vector3 worldPos = Position();
    const float worldRot = Rotation();
    const Vector3 worldScale = LossyScale();
    world_->Reparent(this, parent);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 ps = parent_ ? parent_->LossyScale() : Vector3::One();
        // Dividing by the parent's scale keeps the world scale: 6 under a parent of 2 becomes 3.
        // On an axis where the parent's scale is 0 nothing can restore it, so the world value is
        // stored undivided.
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                       ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
    }
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    // The walk starts at the object itself, so an object counts as its own child; a null ancestor
    // gives false.
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

// Goes down one level per path part, and inactive children are found too. Empty parts are skipped,
// so "a//b" equals "a/b", and an empty path gives the object itself. It does not backtrack: if two
// children are named "a", only the first is searched for "b".
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (auto& child : current->children_)
            if (!child->destroyed_ && child->name == part) {
                next = child.get();
                break;
            }
        current = next;
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name : name;
}

void GameObject::SetActive(bool active) { world_->SetActive(this, active); }

Vector3 GameObject::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void GameObject::SetPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

// Angles are added without wrapping: 350 under a parent turned by 20 gives 370.
float GameObject::Rotation() const { return parent_ ? parent_->Rotation() + localRotation_ : localRotation_; }

void GameObject::SetRotation(float degrees) {
    localRotation_ = parent_ ? degrees - parent_->Rotation() : degrees;
}

Vector3 GameObject::LossyScale() const {
    return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

Vector3 GameObject::TransformPoint(Vector3 local) const {
    // The order is scale, turn, move, then the parent's own transform. With scale 2, a turn of 90
    // and position (5, 0), the point (1, 0) becomes (2, 0), (0, 2), then (5, 2).
    const Vector3 here = Rotate(Vector3::Scale(local, localScale_), localRotation_) + localPosition_;
    return parent_ ? parent_->TransformPoint(here) : here;
}

Vector3 GameObject::InverseTransformPoint(Vector3 world) const {
    // Undoes TransformPoint in reverse, so the parents' transforms come off first, from the root
    // down. In its example, (5, 2) goes back through (0, 2) and (2, 0) to (1, 0).
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vector3 unrotated = Rotate(inParent - localPosition_, -localRotation_);
    // Dividing by a scale of one changes nothing, exactly.
    if (localScale_.x == 1 && localScale_.y == 1 && localScale_.z == 1) return unrotated;
    // A zero scale flattens its axis and has no inverse, so that coordinate becomes 0.
    return {localScale_.x != 0 ? unrotated.x / localScale_.x : 0, localScale_.y != 0 ? unrotated.y / localScale_.y : 0,
            localScale_.z != 0 ? unrotated.z / localScale_.z : 0};
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    // Taken before the move, which leaves the unique_ptr empty.
    Component* raw = component.get();
    Attach(std::move(component));
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // The owner is set and the component stored before the world is told, so whatever the world
    // calls on it can already reach its object.
    component->gameObject_ = this;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    world_->OnComponentAdded(raw);
}

bool GameObject::IsPersistent() const {
    const GameObject* root = this;
    while (root->parent_) root = root->parent_;
    // Only the root's flag counts; one set on a child has no effect here.
    return root->persistent_;
}

} // namespace cw
