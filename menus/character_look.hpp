#pragma once
// Dresses the player in the character worn: placed on the player in the gameplay scene, it gives
// the listed renderers (the sleeves in the first-person view, the body seen in the helicopter and
// on the drop) the material of the selected character (preference CharacterID, when that
// character is owned; else character 0) and the listed portraits its picture, when the player
// starts, before its first frame is drawn. What the character's bars change in the fight is set
// when the scene is built (see mission/fighter_profile.hpp); this is its look.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/graphics/fwd.hpp"
#include "platform/ui/fwd.hpp"

namespace game {

class CharacterLook : public platform::Component {
 public:
  // One material per character, indexed like the shop's items.
  std::vector<std::shared_ptr<platform::Material>> CharacterMaterials;
  // The parts of the body that wear it.
  std::vector<platform::Ref<platform::MeshRenderer>> renderers;
  // One picture per character, indexed like the materials, and the portraits that show it.
  std::vector<std::string> CharacterPictures;
  std::vector<platform::Ref<platform::Image>> portraits;

  // Applies the selected character's material; a selection with no material is an error line and
  // the body keeps the first character's look.
  void ApplyCharacter();

  const platform::OperationTable& operations() const override;

 protected:
  void onStart() override;
};

}  // namespace game
