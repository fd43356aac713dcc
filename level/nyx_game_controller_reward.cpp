// The reward tiers of a won level, the progress it saves, and the buttons that leave the level.

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "core/coins.hpp"
#include "core/nyx_game_manager.hpp"
#include "core/nyx_load_saved.hpp"
#include "core/nyx_save_data.hpp"
#include "core/scenes.hpp"
#include "level/nyx_game_controller.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/scene_object.hpp"

namespace game {

namespace {

// The share of time left that a level without any duration counts as: all of it, as a level
// without a countdown has.
constexpr float kFullShare = 100.0f;

std::string_view rewardTypeName(LevelRewardType type) {
  return type == LevelRewardType::Coins ? "Coins" : "unknown";
}

// Whole percent, truncated toward zero and kept within an int.
int wholePercent(float share) {
  constexpr float kLimit = 2147483520.0f;  // the largest float below 2^31
  if (std::isnan(share))
    return std::numeric_limits<int>::min();
  if (share >= kLimit)
    return std::numeric_limits<int>::max();
  if (share <= -kLimit)
    return std::numeric_limits<int>::min();
  return static_cast<int>(share);
}

}  // namespace

// ---- reward ----------------------------------------------------------------------------------

void Nyx_GameController::CalculateLevelReward() {
  const LevelInformation* level = playedLevel();
  if (level == nullptr)
    return;
  if (level->reward.empty()) {
    log().error("No rewards have been defined in the inspector !");
    return;
  }
  for (std::size_t r = 0; r < level->reward.size(); ++r)
    CalculateRewardAmount(static_cast<int>(r));
}

void Nyx_GameController::CalculateRewardAmount(int rewardIndex) {
  const LevelInformation* level = playedLevel();
  if (level == nullptr)
    return;
  if (rewardIndex < 0 || rewardIndex >= static_cast<int>(level->reward.size())) {
    log().error("Level " + std::to_string(currentLevel) + " has no reward tier " +
                std::to_string(rewardIndex));
    return;
  }
  const LevelReward& tier = level->reward[static_cast<std::size_t>(rewardIndex)];
  if (tier.useTimeRange) {
    const LevelTime& time = level->levelTimeSettings;
    const auto duration =
        static_cast<float>(static_cast<std::int64_t>(time.minutes) * 60 + time.seconds);
    // A level of no duration has nothing to divide by; it counts as won with all its time left.
    timePercentage =
        duration == 0.0f ? kFullShare : levelDebugging.levelTime / duration * kFullShare;
    const int share = wholePercent(timePercentage);
    if (share < tier.minimumTime || share > tier.maximumTime)
      return;
  }
  std::optional<Nyx_SaveData>& record = Nyx_SaveData::Instance();
  for (std::size_t i = 0; i < tier.levelRewardInformation.size(); ++i) {
    const LevelRewardInformation& payment = tier.levelRewardInformation[i];
    calculatedReward = payment.rewardAmount;
    if (payment.levelRewardType != LevelRewardType::Coins)
      continue;
    if (!record) {
      log().error("Reward tier " + std::to_string(rewardIndex) +
                  " was not paid: the save record has not been made yet");
      continue;
    }
    record->coins = addCoins(record->coins, payment.rewardAmount);
    log().info("Reward # " + std::to_string(i) + "-> " + std::to_string(rewardIndex) + " " +
               std::string(rewardTypeName(payment.levelRewardType)));
  }
}

// ---- progress --------------------------------------------------------------------------------

void Nyx_GameController::SaveLevel() {
  std::optional<Nyx_SaveData>& record = Nyx_SaveData::Instance();
  // Only the real gameplay scene opens levels, and only the highest open level opens the next.
  if (record && scenes().activeSceneName() == sceneName(Scenes::GamePlay) &&
      currentLevel == record->FreeSimple && currentLevel < std::numeric_limits<int>::max()) {
    record->FreeSimple = currentLevel + 1;
  }
  Nyx_LoadSaved::SaveProgress();
}

// ---- leaving the level -----------------------------------------------------------------------

bool Nyx_GameController::beginLeaving(std::string_view button) {
  if (!leaving_)
    return true;
  log().info(std::string(button) + " was pressed again before the scene changed; ignored");
  return false;
}

void Nyx_GameController::RetryLevel() {
  if (!beginLeaving("RetryLevel"))
    return;
  leaving_ = scenes().loadScene(scenes().activeSceneBuildIndex());
}

void Nyx_GameController::NextLevel() {
  Nyx_GameManager& run = Nyx_GameManager::Instance();
  if (run.currentLevel == playableLevels || !beginLeaving("NextLevel"))
    return;
  // Nothing changes unless the load was accepted: a scene missing from the catalogue must not
  // skip a level or leave the loading overlay over a frozen game.
  if (!scenes().loadScene(sceneName(nextScene)))
    return;
  leaving_ = true;
  run.currentLevel += 1;
  setShown(dialogs.loadingScreen, true, "dialogs.loadingScreen");
}

void Nyx_GameController::MainMenu() {
  if (!beginLeaving("MainMenu"))
    return;
  if (!scenes().loadScene(sceneName(previousScene)))
    return;
  leaving_ = true;
  setShown(dialogs.loadingScreen, true, "dialogs.loadingScreen");
}

}  // namespace game
