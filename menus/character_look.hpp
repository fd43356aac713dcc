#pragma once
// Dresses the player's body in the character worn: placed on the player in the gameplay scene,
// it gives the listed renderers the material of the selected character (preference CharacterID,
// when that character is owned; else character 0) when the player starts, before its first frame
// is drawn. What the character's bars change in the fight is set when the scene is built (see
// mission/fighter_profile.hpp); this is its look.

#include <memory>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/graphics/fwd.hpp"

namespace game {

class CharacterLook : public platform::Component {
 public:
  // One material per character, indexed like the shop's items.
  std::vector<std::shared_ptr<platform::Material>> CharacterMaterials;
  // The parts of the body that wear it.
  std::vector<platform::Ref<platform::MeshRenderer>> renderers;

  // Applies the selected character's material; a selection with no material is an error line and
  // the body keeps the first character's look.
  void ApplyCharacter();

  const platform::OperationTable& operations() const override;

 protected:
  void onStart() override;
};

}  // namespace game
