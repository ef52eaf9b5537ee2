/*
 * Runs the lobby's entry sequence and prepares its popups in advance. The scene shown before
 * decides the branch: a return from a game only reports an event and may check a holiday popup,
 * while any other entry plays the signal, opens popups and starts the banner and service checks.
 * The show counter and the new-song flag last from one show to the next.
 */
#include "app/scene_lobby.h"

#include <array>

#include "adverts/ad_network_manager.h"
#include "adverts/yin_si_panel.h"
#include "analytics/app_event_manager.h"
#include "data/global_setting.h"
#include "data/player_data_manager.h"
#include "lobby/own_song_drop.h"
#include "rewards/daily_bonus.h"
#include "services/service_checks.h"
#include "ui/notices.h"
#include "ui/popup_manager.h"
#include "ui/reward_layout.h"
#include "ui/scene_control_manager.h"
#include "ui/sound_sfx.h"
#include "ui/ui_manager.h"

// Nothing here awaits, so the whole body runs at the call itself, and only the base class's
// routine is left for the caller to run.
engine::Routine SceneLobby::OnSceneShow() {
  const SceneType from = SceneControlManager::Inst()->OldSceneType;
  if (from == SceneType::FirstLoad) {
    const std::string previous = PrefKeys::PrevAppVersion.Get();
    const std::string& running = GlobalSetting::ConfigData.AppVersion;
    // An empty stored version counts as a change too. The running version is stored right after,
    // so the next launch with the same version leaves the flag alone.
    if (previous.empty() || previous != running) OpenPopupUpdatedSong = true;
    PrefKeys::PrevAppVersion.Set(running);
  }
  auto* events = AppEventManager::Inst();
  if (from == SceneType::Game) {
    events->SendAppEventInitialLaunchFunnel(6, -1, "N/A", -1);
    // The counter rises only at the end of a show, so 1 here means the lobby's second show.
    if (sceneLoadCount == 1) PlayerDataManager::Inst()->CheckKorThanksGivingDayPopup();
  } else {
    events->SendAppEventInitialLaunchFunnel(1, -1, "N/A", -1);
    SoundSFX::Play(SFXIndex::LobbySignal);
    if (!UIManager::Inst()->CheckNewSongUpdated(OpenPopupUpdatedSong)) PopupManager::Inst()->Open(PopupType::PopupDailyQuest);
    if (DailyBonus::GetDailyBonusRemainCount() > 0) PopupManager::Inst()->Open(PopupType::PopupDailyBonus);
    AdNetworkManager::Inst()->ShowBanner();
    StartServiceChecks();
  }
  if (sceneLoadCount == 0) own_song_drop::EnterLobby();
  Notices::ShowPending();  // over what opened above, so it is read first
  ++sceneLoadCount;
  return SceneClass::OnSceneShow();
}

// Static, because it runs before a lobby object is needed. The two arrays pair by index, so a
// popup added to one needs its card at the same place in the other.
engine::Routine SceneLobby::BuildOpeningPopupsAhead() {
  constexpr std::array kOpening{PopupType::PopupNewSong, PopupType::PopupDailyQuest, PopupType::PopupDailyBonus};
  constexpr std::array kCards{reward_layout::kNewSongCard, reward_layout::kDailyQuestCard, reward_layout::kDailyBonusCard};
  for (std::size_t i = 0; i < kOpening.size(); ++i) {
    co_await UIArt::PaintAhead(UIArt::Kind::Panel, kCards[i]);
    PopupManager::Inst()->BuildAhead(kOpening[i]);
    co_await engine::NextFrame{};
  }
}

void SceneLobby::CheckGDPRNotice() { PrefKeys::GDPRNotice.Set(1); }

void SceneLobby::ShowYinSi() { YinSiPanel::instacne()->ShowYinSiPanel(); }
