#pragma once
// A scene object: name, tag, active flag, place in the hierarchy, transform and components.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/ref.hpp"

namespace platform {

class Engine;

// The component as a T, or null. For a final T its dynamic type is the whole answer, and it is
// compared by the address of its type_info (a statically linked program has one for each type):
// a failed dynamic_cast compares type names with strcmp all along the hierarchy, and look-ups
// such as a widget's control groups run for every widget of a screen every frame.
template <class T>
T* componentCast(Component* c) {
  if constexpr (std::is_final_v<T>)
    return &typeid(*c) == &typeid(T) ? static_cast<T*>(c) : nullptr;
  else
    return dynamic_cast<T*>(c);
}

class SceneObject : public Tracked {
 public:
  ~SceneObject() override;

  Engine& engine() const { return *engine_; }
  // Grows with each object made: tells objects apart (and their order) without a pointer.
  std::uint64_t serial() const { return serial_; }

  const std::string& name() const { return name_; }
  // Counted by the engine (Engine::nameChanges), so that what finds objects by name knows.
  void setName(std::string name);
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool on);

  // Hierarchy.
  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  SceneObject* child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  // A descendant by path of names ("Panel/Text"), or null.
  SceneObject* findChild(std::string_view path) const;
  SceneObject& root();
  bool isChildOf(const SceneObject& ancestor) const;
  // Moves under `parent` (null = a root of the scene), keeping the world pose or the local one.
  void setParent(SceneObject* parent, bool keepWorldPose = true);
  // Creates a new child object.
  SceneObject& createChild(std::string name);

  // Transform, local to the parent.
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) {
    localPosition_ = p;
    transformChanged();
  }
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    transformChanged();
  }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    transformChanged();
  }
  Vec3 localEulerAngles() const;
  void setLocalEulerAngles(Vec3 degrees);

  // Transform in world space. Position, rotation and scale are kept from one read to the next
  // and worked out again only after this object's or an ancestor's transform changed.
  Vec3 position() const { return world().position; }
  void setPosition(Vec3 p);
  Quat rotation() const { return world().rotation; }
  void setRotation(Quat q);
  Vec3 eulerAngles() const;
  void setEulerAngles(Vec3 degrees);
  Vec3 lossyScale() const { return world().scale; }
  // Changes whenever the world pose may have changed since it was last read (this object's
  // transform or an ancestor's was set, or the object changed parent), so a reader that keeps
  // the stamp it saw with the pose knows when it must read the pose again.
  std::uint64_t transformStamp() const {
    world();
    return worldStamp_;
  }
  // Asks the engine to note this object each time its world pose may change (see
  // Engine::takeChangedPoses); one call of unwatchPose() ends each call of watchPose().
  void watchPose() { ++poseWatchers_; }
  void unwatchPose();
  // A number the watcher keeps with the object (where the physics world files its colliders),
  // so that finding them from the list of changed poses costs no search; 0 until it sets one.
  std::uint32_t poseWatchSlot() const { return poseWatchSlot_; }
  void setPoseWatchSlot(std::uint32_t slot) { poseWatchSlot_ = slot; }
  Mat4 localToWorld() const;
  Mat4 localMatrix() const;
  Vec3 forward() const { return rotation() * kVecForward; }
  Vec3 right() const { return rotation() * kVecRight; }
  Vec3 up() const { return rotation() * kVecUp; }
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;

  // Components.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_) {
      if (c->removed_)
        continue;
      if (auto* t = componentCast<T>(c.get()))
        return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (c->removed_)
        continue;
      if (auto* t = componentCast<T>(c.get()))
        out.push_back(t);
    }
    return out;
  }
  // getComponents without the list: `fn(T&)` for each, in order.
  template <class T, class Fn>
  void forEachComponent(Fn&& fn) const {
    for (const auto& c : components_) {
      if (c->removed_)
        continue;
      if (auto* t = componentCast<T>(c.get()))
        fn(*t);
    }
  }
  // On this object or a descendant, depth first; inactive ones only when asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_)
      return nullptr;
    if (auto* t = getComponent<T>())
      return t;
    for (auto* ch : children_) {
      if (auto* t = ch->getComponentInChildren<T>(includeInactive))
        return t;
    }
    return nullptr;
  }
  // On this object or its nearest ancestor that has one.
  template <class T>
  T* getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
      if (auto* t = o->getComponent<T>())
        return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Removed with its children at the end of the frame.
  void destroy();
  bool isDestroying() const { return destroying_; }
  // Survives scene loads (applies to the object's root).
  void keepAcrossLoads();
  int sceneHandle() const { return sceneHandle_; }

 private:
  friend class Engine;
  SceneObject(Engine& engine, std::string name);
  void attach(std::unique_ptr<Component> c);
  void refreshActiveInHierarchy(std::vector<SceneObject*>& changed);
  void setSceneRecursive(int handle);
  struct WorldPose {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f};
  };
  const WorldPose& world() const {
    if (worldStale_)
      refreshWorld();
    return world_;
  }
  void refreshWorld() const;
  // This object's world pose and its descendants' are stale. A stale object's descendants are
  // always stale too (a pose is worked out only after its parent's), so the walk stops at one.
  void transformChanged() {
    if (!worldStale_)
      markStale();
  }
  void markStale();

  Engine* engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  bool removed_ = false;
  int sceneHandle_ = 0;
  std::uint32_t poseWatchers_ = 0;  // in the room before the serial: no object grows
  std::uint64_t serial_ = 0;        // creation order
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
  mutable WorldPose world_;
  mutable bool worldStale_ = true;
  bool poseNoted_ = false;           // in the engine's list of changed poses
  std::uint32_t poseWatchSlot_ = 0;  // in the room before the stamp: no object grows
  mutable std::uint64_t worldStamp_ = 0;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform
