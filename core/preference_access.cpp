#include "core/preference_access.hpp"

#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/engine/engine.hpp"
#include "platform/engine/process_context.hpp"
#include "platform/storage/preference_store.hpp"

namespace game {

namespace {

// Lives in the process context, so it closes (committing what is unflushed) with the engine,
// before the log it writes to.
struct PreferenceStoreSlot {
  std::unique_ptr<platform::PreferenceStore> store;
};

}  // namespace

platform::PreferenceStore& preferenceStore(platform::Engine& engine) {
  auto& slot = engine.context().get<PreferenceStoreSlot>();
  if (!slot.store) {
    const auto& folder = engine.app().dataFolder();
    // A first run may come before anything else made the folder; if it cannot be made, the
    // store says so and keeps the values in memory.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const auto* faults = engine.context().find<platform::PreferenceStoreFaults>();
    slot.store = std::make_unique<platform::PreferenceStore>(
        folder / kPreferenceFileName, engine.log(),
        faults ? *faults : platform::PreferenceStoreFaults{});
  }
  return *slot.store;
}

platform::PreferenceStore* openedPreferenceStore(platform::Engine& engine) {
  auto* slot = engine.context().find<PreferenceStoreSlot>();
  return slot ? slot->store.get() : nullptr;
}

platform::PreferenceStore& preferenceStore() {
  return preferenceStore(platform::Engine::current());
}

}  // namespace game
