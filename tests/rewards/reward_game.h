#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "adverts/native_shell.h"
#include "engine/base/clock.h"
#include "engine/core/game_object.h"
#include "support/game/booted_game.h"
#include "ui/popup_manager.h"

// The native shell of a test: it records what the game asks and answers a
// rewarded video only when the test says so.
class ScriptedShell final : public NativeShell {
 public:
  void CallActivityMethod(std::string_view method) override { calls.emplace_back(method); }
  int Count(std::string_view method) const;
  // The shell's reward message, as the phone's shell sends it when an advert ends.
  static void AnswerVideo();

  std::vector<std::string> calls;
};

// The game booted headless on its real scenes (testing_support::BootedGame),
// with the round's sounds and a scripted shell. Restart() quits and starts
// again on the same store.
class RewardGameTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  RewardGameTest();
  ~RewardGameTest() override;

  // Start-up through the title into the lobby, with its opening popups closed.
  void EnterLobby();
  void Restart();
  void SetClock(const engine::CalendarTime& local);

  // Touches the control `path` ("MainPanel/ButtonClaim") of the top popup; false when it is not on screen.
  bool TapOnTop(std::string_view path);
  // Runs frames until the popup animations have settled.
  void Settle(float seconds = 0.6f) { h().StepSeconds(seconds); }
  void CloseAllPopups();

  testing_support::HeadlessEngine& h() { return game_.h(); }
  PopupManager& popups() { return *PopupManager::Inst(); }
  template <class T>
  T* Top() {
    return dynamic_cast<T*>(popups().CurrentPopup.Get());
  }
  // The popup of class T in the stack, top first; null when none is open.
  template <class T>
  T* Opened() {
    const auto& stack = popups().listOpenedPopupObject;
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
      if (T* popup = dynamic_cast<T*>(it->Get())) return popup;
    }
    return nullptr;
  }
  ScriptedShell& shell() { return *shell_; }
  int Jewels() const;
  // The store as a fresh run reads it.
  int StoredJewels() const;

 private:
  // What the game's start-up adds to the booted scenes.
  void Equip();

  testing_support::BootedGame game_{"lumo-rewards"};
  std::shared_ptr<ScriptedShell> shell_;
};
