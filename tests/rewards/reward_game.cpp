/*
 * Runs the whole game for reward tests. Construction and Restart() both end in Equip(), so a run
 * has its sound clips and a new scripted shell with an empty call record; the destructor quits the
 * game before it removes that shell. EnterLobby() has to come before taps on lobby popups.
 * Jewels() asks the running manager, StoredJewels() the saved preference, so a test can tell a
 * shown balance from a kept one.
 */
#include "reward_game.h"

#include <algorithm>

#include "adverts/ad_manager.h"
#include "data/player_data_manager.h"
#include "data/pref_keys.h"
#include "play/effect_clips.h"
#include "ui/scene_control_manager.h"
#include "ui/scene_names.h"

int ScriptedShell::Count(std::string_view method) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), method));
}

void ScriptedShell::AnswerVideo() { NativeShell::SendMessage(AdManager::kObjectName, "GameVideoCallBack"); }

RewardGameTest::RewardGameTest() { Equip(); }

RewardGameTest::~RewardGameTest() {
  game_.Quit();
  NativeShell::SetCurrentActivity(nullptr);
}

void RewardGameTest::SetClock(const engine::CalendarTime& local) { engine::Clock::Set(engine::FromLocal(local)); }

void RewardGameTest::Equip() {
  EffectClips::Register(h().engine().clips());
  shell_ = std::make_shared<ScriptedShell>();
  NativeShell::SetCurrentActivity(shell_);
}

void RewardGameTest::Restart() {
  game_.Restart();
  Equip();
}

void RewardGameTest::EnterLobby() {
  h().world().LoadSceneAdditive(SceneNames::FirstLoad);
  h().Step();
  h().StepSeconds(2);
  // The limit of 600 frames ends the wait even when loading never finishes.
  for (int frames = 0; SceneControlManager::Inst()->IsLoadingScene && frames < 600; ++frames) h().Step();
  Settle();
  CloseAllPopups();
}

void RewardGameTest::CloseAllPopups() {
  // Closing one popup may bring up another, so the loop gives up after 20.
  for (int guard = 0; popups().CurrentPopup && guard < 20; ++guard) {
    popups().Close();
    h().Step();
  }
}

bool RewardGameTest::TapOnTop(std::string_view path) {
  Popup* top = popups().CurrentPopup.Get();
  engine::GameObject* control = top ? top->gameObject()->Find(path) : nullptr;
  if (!control || !control->activeInHierarchy()) return false;
  h().Tap(control->transform().WorldPosition());
  return true;
}

int RewardGameTest::Jewels() const { return PlayerDataManager::Inst()->JewelCount; }

int RewardGameTest::StoredJewels() const { return PrefKeys::JewelCount.Get(); }
