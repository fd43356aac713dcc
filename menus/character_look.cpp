/*
 * Puts the worn character's material on the listed renderers and its picture on the listed
 * portraits. ApplyCharacter runs at start and is also offered by name through the operation table.
 * It settles on one index first, and both halves use it.
 */
#include "menus/character_look.hpp"

#include <string>

#include "core/ownership.hpp"
#include "platform/engine/log.hpp"
#include "platform/graphics/material.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/ui/image.hpp"

namespace game {

const platform::OperationTable& CharacterLook::operations() const {
  static const platform::OperationTable table = [] {
    platform::OperationTable t;
    t.add("ApplyCharacter", &CharacterLook::ApplyCharacter);
    return t;
  }();
  return table;
}

void CharacterLook::onStart() {
  ApplyCharacter();
}

void CharacterLook::ApplyCharacter() {
  if (CharacterMaterials.empty()) {
    log().error("CharacterLook.CharacterMaterials is empty; the player keeps the look it has");
    return;
  }
  // The character worn is the one chosen if it is owned, else character 0.
  int id = wornCharacter(&log());
  // The range is tested before the slot is read for an empty pointer. With three materials, id 4
  // fails because 4 >= 3 and becomes 0, and the picture lookup below then uses 0 too.
  if (id < 0 || id >= static_cast<int>(CharacterMaterials.size()) ||
      !CharacterMaterials[static_cast<std::size_t>(id)]) {
    log().error("CharacterLook has no material for character " + std::to_string(id) +
                "; the player wears character 0");
    id = 0;
  }
  const std::shared_ptr<platform::Material>& look =
      CharacterMaterials[static_cast<std::size_t>(id)];
  for (const auto& renderer : renderers) {
    if (renderer)
      renderer->setMaterial(look);
  }
  if (portraits.empty())
    return;
  // Only the upper bound needs testing, since a negative id was turned into 0 above. The material
  // is already applied by now.
  if (id >= static_cast<int>(CharacterPictures.size())) {
    log().error("CharacterLook has no picture for character " + std::to_string(id) +
                "; the portraits keep theirs");
    return;
  }
  for (const auto& portrait : portraits) {
    if (portrait)
      portrait->setPicture(CharacterPictures[static_cast<std::size_t>(id)]);
  }
}

}  // namespace game
