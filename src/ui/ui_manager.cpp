/*
 * Handles what stands above the single screens: the loading overlay, input blocking, pause and
 * quit, the new-song check and the back key. A back key release only raises a flag; the next
 * Update clears it and offers the key to the layers from the front until one takes it. Work for
 * the platform or a running round goes through function members, which may be empty and are tested
 * before each call. DialogShown and HandleBackKey look at the same layers, so a new layer belongs
 * in both.
 */
#include "ui/ui_manager.h"

#include <chrono>

#include "data/player_data_manager.h"
#include "data/pref_keys.h"
#include "data/prefs.h"
#include "data/song_data.h"
#include "engine/base/log.h"
#include "engine/core/templates.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"
#include "engine/ui/event_system.h"
#include "ui/back_key_action.h"
#include "ui/front_layers.h"
#include "ui/popup_manager.h"
#include "ui/scene_control_manager.h"
#include "ui/simple_popup_manager.h"

// The flag is not a count: after two calls one HideLoading is enough. It changes even when there
// is no overlay to fade.
void UIManager::ShowLoading() {
  if (IsModalLoading) return;
  IsModalLoading = true;
  if (modalLoading) modalLoading->FadeIn(nullptr);
}

void UIManager::HideLoading() {
  if (!IsModalLoading) return;
  IsModalLoading = false;
  if (modalLoading) modalLoading->FadeOut(nullptr);
}

void UIManager::DisableEventSystem() {
  if (engine::EventSystem* events = engine::EventSystem::Current()) {
    // Remembered so that EnableEventSystem can tell whether the same dispatcher is still the
    // current one. The old pointer is only compared, and used only when it matches.
    currentEventSystem = events;
    events->SetEnabled(false);
  }
}

void UIManager::EnableEventSystem() {
  // Only the dispatcher still alive: a new engine may have replaced it.
  if (currentEventSystem && currentEventSystem == engine::EventSystem::Current()) currentEventSystem->SetEnabled(true);
}

void UIManager::ShowGetJewelEffect(engine::GameObject* parent, engine::Vec2 localPosition) {
  engine::GameObject* effect = engine::Templates::Instantiate(PrefabGetJewelEffect, parent);
  if (!effect) return;
  effect->transform().localPosition = localPosition;
  engine::DelayedCall(effect, effect, 0.5f, [effect] { engine::World::Current().Destroy(effect); });
}

bool UIManager::CheckNewSongUpdated(bool& openPopupUpdatedSong) {
  if (!openPopupUpdatedSong) return false;
  const auto& songs = SongData::Inst()->dicMusic;
  const auto songCount = static_cast<std::int32_t>(songs.size());
  if (PrefKeys::PrevSongCount.Get() >= songCount) return false;
  // Stored before the search, so one growth is noticed once even if no song has Tag 1. With 40
  // stored and 45 songs, 45 is stored, the lobby's flag is cleared and the popup opens only for a
  // tagged song; the next call returns false.
  PrefKeys::PrevSongCount.Set(songCount);
  openPopupUpdatedSong = false;
  for (const auto& [number, music] : songs) {
    if (music.Tag == 1) {
      PopupManager::Inst()->Open(PopupType::PopupNewSong);
      return true;
    }
  }
  return false;
}

engine::GameObject* UIManager::TopShellScreen() {
  const engine::GameObject* shell = FrontLayers::Inst()->Get(FrontLayers::Layer::Shell);
  const auto& screens = shell->Children();
  // Walks from the last child back, since the last one is in front, and skips screens that are
  // switched off.
  for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
    if ((*it)->activeSelf()) return it->get();
  }
  return nullptr;
}

bool UIManager::ShellScreenShown() { return TopShellScreen() != nullptr; }

bool UIManager::DialogShown() const {
  return ShellScreenShown() || (shellPanelShown && shellPanelShown()) || SimplePopupManager::Asking() ||
         PopupManager::Inst()->CurrentPopupType != PopupType::None;
}

void UIManager::QuitApplication() {
  engine::Debug::Log("quit the application");
  if (applicationQuit) applicationQuit();
}

void UIManager::OnApplicationPause(bool pause) {
  if (pause) {
    IsAppPause = true;
    appPauseLastTime = engine::Clock::Now();
    // Saved at the pause as well as at the quit, because a paused app may be ended by the system
    // without a quit notice.
    Prefs::Arrays().Save();
    if (SceneControlManager::Inst()->CurrentSceneType == SceneType::Game && pauseRound) pauseRound();
    return;
  }
  // A resume with no pause before it is ignored, as there is no time away to measure.
  if (!IsAppPause) return;
  IsAppPause = false;
  // The ratio of 60 makes the unit a minute, so 90 seconds count as 1.5. With a SessionTimeMinute
  // of 30, 45 minutes away end the first session and 12 do not.
  const std::chrono::duration<double, std::ratio<60>> away = engine::Clock::Now() - appPauseLastTime;
  auto* player = PlayerDataManager::Inst();
  if (away.count() >= player->SessionTimeMinute) player->IsFirstSession = false;
}

void UIManager::OnApplicationQuit() { Prefs::Arrays().Save(); }

void UIManager::Update() {
  if (!backKeyReleased_) return;
  // Cleared before handling, so several releases within one frame act as one.
  backKeyReleased_ = false;
  HandleBackKey();
}

void UIManager::HandleBackKey() {
  // Input blocked for an effect blocks the back key too.
  if (const engine::EventSystem* events = engine::EventSystem::Current(); events && !events->enabled()) return;
  // The top-most dialog takes the key, layer by layer from the front. The native shell's
  // own screens (an advert, the privacy page, its panel) take it, as the phone's activity would.
  if (engine::GameObject* screen = TopShellScreen()) {
    // The key stops here even if the screen has no action for it, so nothing below reacts.
    if (auto* action = screen->GetComponent<BackKeyAction>(); action && action->onBack) action->onBack();
    return;
  }
  if (shellPanelShown && shellPanelShown()) return;
  if (SimplePopupManager::Asking()) {
    SimplePopupManager::Instance()->OnBackKey();
    return;
  }
  auto* popups = PopupManager::Inst();
  if (popups->CurrentPopupType != PopupType::None && popups->CurrentPopup) {
    popups->CurrentPopup->OnBackKey();
    return;
  }
  const auto* scenes = SceneControlManager::Inst();
  // Reached only when no layer took the key. While a scene is loading neither branch runs, so the
  // key does nothing.
  if (!scenes->IsLoadingScene && scenes->CurrentSceneType == SceneType::Lobby) {
    popups->Open(PopupType::PopupQuitGame, [] { UIManager::Inst()->QuitApplication(); });
  }
  if (!scenes->IsLoadingScene && scenes->CurrentSceneType == SceneType::Game && roundBackKey) roundBackKey();
}
