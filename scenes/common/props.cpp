#include "scenes/common/props.hpp"

#include <utility>

#include "platform/engine/scene_object.hpp"
#include "platform/graphics/material.hpp"
#include "platform/graphics/mesh_renderer.hpp"

namespace scenes {

using platform::SceneObject;
using platform::Vec3;

std::shared_ptr<platform::Material> paint(std::string name, platform::Color color) {
  return std::make_shared<platform::Material>(std::move(name), color);
}

SceneObject& block(SceneObject& parent, std::string name, Vec3 at, Vec3 size,
                   const std::shared_ptr<platform::Material>& material) {
  SceneObject& o = parent.createChild(std::move(name));
  o.setLocalPosition(at);
  o.setLocalScale(size);
  o.addComponent<platform::MeshRenderer>(platform::PrimitiveShape::Box, material);
  return o;
}

SceneObject& figure(SceneObject& parent, std::string name, platform::Color suit) {
  SceneObject& root = parent.createChild(std::move(name));
  const auto cloth = paint("agent-suit", suit);
  const auto skin = paint("agent-skin", {0.86f, 0.68f, 0.52f, 1.0f});
  block(root, "Legs", {0.0f, 0.45f, 0.0f}, {0.35f, 0.9f, 0.25f}, cloth);
  block(root, "Torso", {0.0f, 1.2f, 0.0f}, {0.5f, 0.6f, 0.3f}, cloth);
  block(root, "Head", {0.0f, 1.65f, 0.0f}, {0.25f, 0.28f, 0.25f}, skin);
  return root;
}

SceneObject& helicopter(SceneObject& root) {
  const auto body = paint("heli-body", {0.22f, 0.28f, 0.20f, 1.0f});
  const auto glass = paint("heli-glass", {0.35f, 0.45f, 0.55f, 1.0f});
  block(root, "Cabin", {0.0f, 1.0f, 0.0f}, {2.6f, 2.2f, 4.6f}, body);
  block(root, "Nose", {0.0f, 1.1f, 2.8f}, {2.2f, 1.6f, 1.2f}, glass);
  block(root, "Tail", {0.0f, 1.5f, -4.4f}, {0.5f, 0.5f, 4.4f}, body);
  block(root, "Rotor", {0.0f, 2.4f, 0.0f}, {9.0f, 0.05f, 0.3f}, body);
  block(root, "SkidLeft", {-1.1f, -0.2f, 0.0f}, {0.1f, 0.1f, 4.0f}, body);
  block(root, "SkidRight", {1.1f, -0.2f, 0.0f}, {0.1f, 0.1f, 4.0f}, body);
  return root;
}

}  // namespace scenes
