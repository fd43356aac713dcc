#pragma once
// Dresses the player's body in the character chosen in the character shop: placed on the
// player in the gameplay scene, it gives the listed renderers the material of the selected
// character (preference CharacterID) when the player starts, before its first frame is drawn. The
// character changes only the look; how the player moves, aims and takes damage stays the same for
// every character.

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
