/*
 * Keeps a tree of named objects whose local position, rotation and scale combine with their
 * parents' into a cached world pose. Setters write only local values and then mark the object and
 * its descendants stale; refreshWorld rebuilds a pose from the parent's. Activation follows the
 * same tree, an object being active only if it and its ancestors are. Changes to names, poses and
 * activation are reported to the engine, which also creates and destroys the objects.
 */
#include "platform/engine/scene_object.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_manager.hpp"

namespace platform {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)) {}

SceneObject::~SceneObject() {
  // The engine's changedPoses_ list holds raw pointers, so a noted object has to leave it before
  // its memory goes.
  if (poseNoted_)
    engine_->forgetChangedPose(*this);
}

void SceneObject::setName(std::string name) {
  name_ = std::move(name);
  ++engine_->nameChanges_;
}

void SceneObject::unwatchPose() {
  if (poseWatchers_ > 0 && --poseWatchers_ == 0 && poseNoted_)
    engine_->forgetChangedPose(*this);
}

void SceneObject::setActive(bool on) {
  if (activeSelf_ == on)
    return;
  activeSelf_ = on;
  engine_->refreshActivation(*this);
}

// Each object reads its parent's already updated flag, so parents are settled before children, and
// `changed` lists them in that order. Only objects whose effective state flipped are added.
void SceneObject::refreshActiveInHierarchy(std::vector<SceneObject*>& changed) {
  const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    changed.push_back(this);
  }
  for (SceneObject* ch : children_)
    ch->refreshActiveInHierarchy(changed);
}

// Walks one name per '/' and takes the first matching child that is not removed, without going
// back to try a later sibling of the same name. "A/B" looks for A here, then B under it; an empty
// path gives this object itself.
SceneObject* SceneObject::findChild(std::string_view path) const {
  const SceneObject* at = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (const SceneObject* ch : at->children_) {
      if (!ch->removed_ && ch->name_ == part) {
        next = ch;
        break;
      }
    }
    if (!next)
      return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(at);
}

SceneObject& SceneObject::root() {
  SceneObject* o = this;
  while (o->parent_)
    o = o->parent_;
  return *o;
}

bool SceneObject::isChildOf(const SceneObject& ancestor) const {
  for (const SceneObject* o = parent_; o; o = o->parent_) {
    if (o == &ancestor)
      return true;
  }
  return false;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPose) {
  if (parent == parent_)
    return;
  // An object can't go under itself or its own descendant.
  if (parent && (parent == this || parent->isChildOf(*this)))
    return;
  // The world pose is read while the old parent is still linked; after the switch the same local
  // values would give a different one.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  transformChanged();
  if (parent_) {
    parent_->children_.push_back(this);
    // The whole subtree joins the new parent's scene. When detached, it goes to the active scene,
    // unless its handle is 0, the set kept across loads.
    setSceneRecursive(parent_->sceneHandle_);
  } else if (sceneHandle_ != 0) {
    setSceneRecursive(engine_->scenes().activeHandle());
  }
  if (keepWorldPose) {
    setPosition(worldPos);
    setRotation(worldRot);
    const Vec3 ps = parent_ ? parent_->lossyScale() : kVecOne;
    // World scale 6 under a parent scale of 2 becomes local 3. An axis where the parent's scale is
    // 0 can't be divided, so it takes the world scale unchanged.
    localScale_ = Vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                       ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                       ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
    transformChanged();
  }
  engine_->refreshActivation(*this);
}

void SceneObject::setSceneRecursive(int handle) {
  sceneHandle_ = handle;
  for (SceneObject* ch : children_)
    ch->setSceneRecursive(handle);
}

SceneObject& SceneObject::createChild(std::string name) {
  return engine_->createObject(std::move(name), this);
}

Vec3 SceneObject::localEulerAngles() const {
  return eulerFromQuat(localRotation_);
}
void SceneObject::setLocalEulerAngles(Vec3 degrees) {
  localRotation_ = quatFromEuler(degrees);
  transformChanged();
}

Mat4 SceneObject::localMatrix() const {
  Mat4 m = glm::translate(Mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

Mat4 SceneObject::localToWorld() const {
  return parent_ ? parent_->localToWorld() * localMatrix() : localMatrix();
}

void SceneObject::refreshWorld() const {
  if (parent_) {
    const WorldPose& up = parent_->world();
    // The same sums as walking up the chain on every read, so a kept pose is exactly the one
    // a fresh walk would give.
    world_.position = parent_->transformPoint(localPosition_);
    world_.rotation = glm::normalize(up.rotation * localRotation_);
    // Scales multiply axis by axis without regard to rotation, so under a rotated, unevenly scaled
    // parent this only approximates the true shape.
    world_.scale = up.scale * localScale_;
  } else {
    world_.position = localPosition_;
    world_.rotation = localRotation_;
    world_.scale = localScale_;
  }
  worldStale_ = false;
  ++worldStamp_;
}

void SceneObject::markStale() {
  worldStale_ = true;
  ++engine_->transformChanges_;
  if (poseWatchers_ > 0 && !poseNoted_) {
    // The flag keeps a watched object in the list once, however often it moves.
    poseNoted_ = true;
    engine_->changedPoses_.push_back(this);
  }
  for (SceneObject* ch : children_)
    ch->transformChanged();
}

void SceneObject::setPosition(Vec3 p) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
  transformChanged();
}

void SceneObject::setRotation(Quat q) {
  q = glm::normalize(q);
  // Removes the parent's turn from the wanted one: world yaw 120 under a parent at yaw 90 is
  // stored as local yaw 30.
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
  transformChanged();
}

Vec3 SceneObject::eulerAngles() const {
  return eulerFromQuat(rotation());
}
void SceneObject::setEulerAngles(Vec3 degrees) {
  setRotation(quatFromEuler(degrees));
}

Vec3 SceneObject::transformPoint(Vec3 local) const {
  // Scale, then rotation, then position, as in localMatrix. Local (1, 0, 0) with scale 2, yaw 90
  // and position (0, 0, 5) gives (0, 0, 3).
  const Vec3 p = localPosition_ + localRotation_ * (localScale_ * local);
  return parent_ ? parent_->transformPoint(p) : p;
}

Vec3 SceneObject::inverseTransformPoint(Vec3 world) const {
  const Vec3 inParent = parent_ ? parent_->inverseTransformPoint(world) : world;
  const Vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
  // A zero scale flattens its axis, so the original coordinate is lost and reads as 0.
  return {localScale_.x != 0 ? unrotated.x / localScale_.x : 0.0f,
          localScale_.y != 0 ? unrotated.y / localScale_.y : 0.0f,
          localScale_.z != 0 ? unrotated.z / localScale_.z : 0.0f};
}

void SceneObject::attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  engine_->registerComponent(ref);
  engine_->refreshComponent(ref);
}

void SceneObject::destroy() {
  engine_->destroy(*this);
}

void SceneObject::keepAcrossLoads() {
  // Works from the root, so calling this on a child keeps its ancestors and siblings too.
  SceneObject& r = root();
  r.setSceneRecursive(0);
}

}  // namespace platform
