// The countdown, the decision of win or loss, the end dialogs with the freeze after them, and the
// pause, resume and help buttons.

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "core/nyx_game_manager.hpp"
#include "level/nyx_game_controller.hpp"
#include "platform/audio/audio.hpp"
#include "platform/engine/color.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace game {

namespace {

constexpr platform::Color kWarningRed{1.0f, 0.0f, 0.0f, 1.0f};

// At least two digits, a minus sign before them: 5 → "05", 125 → "125", -1 → "-01".
std::string twoDigits(int value) {
  // Widened before the absolute value is taken, since the smallest int has no positive counterpart
  // in int.
  std::string digits = std::to_string(std::llabs(static_cast<long long>(value)));
  if (digits.size() < 2)
    digits.insert(0, "0");
  return value < 0 ? "-" + digits : digits;
}

// The countdown in whole seconds, truncated toward zero and kept within an int.
int wholeSeconds(float value) {
  constexpr float kLimit = 2147483520.0f;  // the largest float below 2^31
  // NaN fails both range tests below and would reach the cast, where converting it to int is
  // undefined.
  if (std::isnan(value))
    return 0;
  if (value >= kLimit)
    return std::numeric_limits<int>::max();
  if (value <= -kLimit)
    return std::numeric_limits<int>::min();
  // Only values that fit get here: 59.9 gives 59 and -0.5 gives 0.
  return static_cast<int>(value);
}

// A wait set per scene; one that is negative or not a number counts as none.
double waitSeconds(float value) {
  // Infinity also counts as no wait, so a bad scene value cannot hold the dialog back forever.
  return std::isfinite(value) && value > 0.0f ? static_cast<double>(value) : 0.0;
}

// ResetVariables clears the status when the controller is created, so a run without a result does
// not count as lost.
bool isLost(const Nyx_GameManager& run) {
  return run.gameStatus == kLoose;
}

void setSoundShown(const platform::Ref<platform::SceneObject>& sound, bool on) {
  if (sound)
    sound->setActive(on);
}

bool soundRunning(const platform::Ref<platform::SceneObject>& sound) {
  return sound && sound->activeInHierarchy();
}

}  // namespace

// ---- countdown -------------------------------------------------------------------------------

void Nyx_GameController::LevelTimer() {
  // InitTimer schedules this step every second; InitLevel makes the first call itself, after
  // ActivateLevel has set the time and the objective count.
  LevelInformation* level = playedLevel();
  if (level == nullptr)
    return;
  Nyx_GameManager& run = Nyx_GameManager::Instance();
  if (level->levelTimeSettings.timePaused) {
    setSoundShown(sounds.countDown, false);
    return;
  }
  float& left = levelDebugging.levelTime;
  // The time stands still once the run is lost or no objective remains, which keeps the time left
  // for the reward's percentage.
  if (left >= 0.0f && !isLost(run) && run.objectives >= 1)
    left -= 1.0f;

  const int whole = wholeSeconds(left);
  // A level of 125 s shows 124 after its first step: 124 % 60 = 4 and 124 / 60 = 2, so the label
  // reads "02:04".
  seconds = whole % 60;
  minutes = whole / 60;
  timer = twoDigits(minutes) + ":" + twoDigits(seconds);
  if (dialogs.timerText)
    dialogs.timerText->setText(timer);
  else
    reportMissing("dialogs.timerText", "the countdown is not shown");

  if (left > 0.0f && left <= kCountDownWarningSeconds) {
    if (dialogs.timerText)
      dialogs.timerText->setColor(kWarningRed);
    // The sound plays by being shown, so it is switched on only when it is not already active.
    if (!soundRunning(sounds.countDown))
      setSoundShown(sounds.countDown, true);
    if (run.objectives <= 0)
      setSoundShown(sounds.countDown, false);
    return;
  }
  // The exact comparison works because ActivateLevel starts from whole seconds and each step takes
  // off exactly 1.
  if (left == 0.0f && !isLost(run) && run.objectives >= 1) {
    // Hidden before the loss is reported, because ShowDialog logs an error if this sound is still
    // active.
    setSoundShown(sounds.countDown, false);
    run.GameLoose(0);
  }
}

// ---- outcome ---------------------------------------------------------------------------------

void Nyx_GameController::LevelCheck(int reasonIndex) {
  // The order of the tests matters: a loss is handled first, then a level already won, and only
  // then does the next objective open or the win follow. The reason index is used only for a loss.
  Nyx_GameManager& run = Nyx_GameManager::Instance();
  levelDebugging.objectivesLeft = run.objectives;
  if (!run.freePlay && playedLevel() == nullptr) {
    log().error("Level " + std::to_string(currentLevel) +
                " is not one of this scene's levels; the level check decides nothing");
    return;
  }
  if (isLost(run)) {
    DisableBackgroundLoops();
    if (showReason)
      SetGameOverReason(reasonIndex);
    setSoundShown(sounds.levelFail, true);
    startRoutine(ShowDialog());
    return;
  }
  // A won level stays won: a later report must not pay its reward or save it a second time.
  if (levelWon_) {
    log().info("Level " + std::to_string(currentLevel) +
               " is already won; the objective reported now changes nothing");
    return;
  }
  // Runs before the count is tested so that the last target is hidden too. With three objectives,
  // each with an instruction, finishCount is 3 by then: target 2 is hidden and no new one is
  // shown.
  ActivateFinishPoint();
  if (run.objectives != 0)
    return;
  levelWon_ = true;
  // Paid before ShowDialog starts, because SaveLevel runs there and the coins must already be in
  // the record.
  if (const LevelInformation* level = playedLevel(); level != nullptr && level->giveReward)
    CalculateLevelReward();
  DisableBackgroundLoops();
  setSoundShown(sounds.levelComplete, true);
  startRoutine(ShowDialog());
}

// An index outside the list is logged and leaves the fail dialog's reason, icon and text
// untouched.
void Nyx_GameController::SetGameOverReason(int reasonIndex) {
  if (reasonIndex < 0 || reasonIndex >= static_cast<int>(failReasons.size())) {
    log().error("Game over reason for index " + std::to_string(reasonIndex) + " does not exist !");
    return;
  }
  const LevelFailReason& reason = failReasons[static_cast<std::size_t>(reasonIndex)];
  setShown(dialogs.reasonObject, true, "dialogs.reasonObject");
  if (!dialogs.levelFailLogo) {
    reportMissing("dialogs.levelFailLogo", "fail reasons show no icon");
  } else if (reason.reasonIcon.empty()) {
    // Hidden so that a picture set earlier does not appear beside a reason it does not belong to.
    dialogs.levelFailLogo->object().setActive(false);
  } else {
    // Shown again in case an earlier reason without an icon hid it.
    dialogs.levelFailLogo->setPicture(reason.reasonIcon);
    dialogs.levelFailLogo->object().setActive(true);
  }
  if (dialogs.levelFailText)
    dialogs.levelFailText->setText(reason.reasonText);
  else
    reportMissing("dialogs.levelFailText", "fail reasons show no text");
}

void Nyx_GameController::DisableBackgroundLoops() {
  for (const auto& loop : sounds.backgroundLoops)
    setSoundShown(loop, false);
}

// Runs as a routine across frames: it stops the countdown, waits, shows one dialog, waits again
// and then freezes the game.
platform::Routine Nyx_GameController::ShowDialog() {
  // 0 s: the countdown stops where it is.
  cancelScheduled();
  // With the flag set, a further LevelTimer call only hides the countdown sound and takes no time
  // off.
  if (LevelInformation* level = playedLevel())
    level->levelTimeSettings.timePaused = true;
  if (soundRunning(sounds.countDown))
    log().error("count down timer still running");
  if (isLost(Nyx_GameManager::Instance())) {
    co_await platform::seconds(waitSeconds(levelFailTime));
    setShown(dialogs.levelFail, true, "dialogs.levelFail");
  } else {
    // Saved before the wait, so leaving the level during it does not lose the progress.
    SaveLevel();
    co_await platform::seconds(waitSeconds(levelWinTime));
    // The last playable level has no next one; NextLevel refuses to go on at the same number.
    if (currentLevel == playableLevels)
      setShown(dialogs.gameComplete, true, "dialogs.gameComplete");
    else
      setShown(dialogs.levelComplete, true, "dialogs.levelComplete");
  }
  co_await platform::seconds(kFreezeAfterDialogSeconds);  // dialog time + 2 s
  // The freeze outlasts this routine; ResumeGame lifts it, or onStart when a gameplay scene starts
  // again.
  time().setScale(0.0f);
  engine().system<platform::Audio>().setPaused(true);
}

// ---- pause and help --------------------------------------------------------------------------

void Nyx_GameController::PauseGame() {
  time().setScale(0.0f);
  engine().system<platform::Audio>().setPaused(true);
}

void Nyx_GameController::ResumeGame() {
  time().setScale(1.0f);
  engine().system<platform::Audio>().setPaused(false);
}

// Stops game time but, unlike PauseGame, leaves the audio running; ResumeGame restores both.
void Nyx_GameController::ShowHelpScreen() {
  time().setScale(0.0f);
}

}  // namespace game
