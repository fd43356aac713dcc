#pragma once
// The on-screen message panel: a panel whose first child carries a text widget and its
// typewriter. Every director shows a line the same way, through showRuntimeMessage.

#include <string>

#include "platform/engine/fwd.hpp"
#include "platform/engine/ref.hpp"

namespace game {

// Shows `panel`, puts `text` into the text widget of its first child and asks that child's
// typewriter to type it. A missing piece is one line naming `owner`'s RuntimeInst; without a
// typewriter the text is shown whole.
void showRuntimeMessage(const platform::Component& owner,
                        const platform::Ref<platform::SceneObject>& panel, const std::string& text);

}  // namespace game
