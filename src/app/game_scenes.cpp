#include "app/game_scenes.h"

#include <memory>
#include <utility>

#include <fmt/format.h>

#include "adverts/ad_manager.h"
#include "adverts/ad_network_manager.h"
#include "adverts/desktop_native_shell.h"
#include "adverts/irv_manager.h"
#include "adverts/sdl_url_opener.h"
#include "adverts/yin_si_panel.h"
#include "analytics/app_event_common_parameters.h"
#include "analytics/app_event_manager.h"
#include "analytics/game_server_log_manager.h"
#include "app/scene_first_load.h"
#include "app/scene_lobby.h"
#include "charts/song_parser.h"
#include "data/app_event_temp_box.h"
#include "data/global_setting.h"
#include "data/localizing_string_manager.h"
#include "data/player_data_manager.h"
#include "data/player_options.h"
#include "data/prefs.h"
#include "data/song_data.h"
#include "data/tile_data.h"
#include "engine/base/log.h"
#include "engine/base/settings.h"
#include "engine/core/templates.h"
#include "engine/runtime/engine.h"
#include "engine/ui/scroll_keys.h"
#include "engine/ui/text_box.h"
#include "lobby/banner_manager.h"
#include "lobby/lobby_screen.h"
#include "lobby/lobby_templates.h"
#include "lobby/own_song_drop.h"
#include "lobby/ui_list_music.h"
#include "lobby/ui_popup_settings.h"
#include "lobby/ui_tile_selector.h"
#include "lobby/ui_top_menu.h"
#include "play/board_rebuild.h"
#include "play/failure.h"
#include "play/game_manager.h"
#include "play/game_screen.h"
#include "play/lane_key_presses.h"
#include "play/lane_keys.h"
#include "play/pause_overlay.h"
#include "play/round_end.h"
#include "play/start_row_keys.h"
#include "play/tile_art.h"
#include "rewards/quest_manager.h"
#include "rewards/reward_templates.h"
#include "rewards/round_bank.h"
#include "rewards/ui_popup_continue_game.h"
#include "rewards/ui_popup_game_result.h"
#include "services/debug_options.h"
#include "services/desktop_services.h"
#include "services/gpgs_manager.h"
#include "services/local_notification_manager.h"
#include "shop/in_app_package_data.h"
#include "shop/shop_templates.h"
#include "ui/front_layers.h"
#include "ui/lobby_art.h"
#include "ui/localizing_text.h"
#include "ui/overlay_templates.h"
#include "ui/popup_manager.h"
#include "ui/popup_templates.h"
#include "ui/scene_control_manager.h"
#include "ui/scene_names.h"
#include "ui/simple_popup_manager.h"
#include "ui/simple_popup_resources.h"
#include "ui/song_lists.h"
#include "ui/title_screen.h"
#include "ui/ui_art.h"
#include "ui/ui_layout.h"
#include "ui/ui_manager.h"
#include "ui/ui_popup_common_message.h"
#include "ui/ui_scene_loading.h"

using engine::GameObject;

namespace {

// The parser only reads charts: the round it starts and the message it leaves are the screens'.
void ConnectSongParser(SongParser& parser) {
  parser.onSongReady = [] {
    SceneControlManager::Inst()->LoadScene(SceneType::Game, SceneChangeEffect::Loading, engine::Color{0, 0, 0, 0});
  };
  parser.onSongRefused = [] {
    Popup* popup = PopupManager::Inst()->Open(PopupType::PopupCommonMessage);
    // The cast gives null for a null popup as well as for one of another type, so the text is set
    // only where it can be shown.
    if (auto* message = dynamic_cast<UIPopupCommonMessage*>(popup)) {
      message->SetMessage(LocalizingStringManager::Inst()->GetLangValue("GAME_TEXT_SONG_UNPLAYABLE"));
    }
  };
  // With no GameManager the answer is false and Inst() is not called.
  parser.isRoundPlaying = [] { return GameManager::Exists() && GameManager::Inst()->isPlaying; };
}

// A failed round asks for the continue offer; the offer is a screen of the rewards.
void ConnectRoundFailure() {
  // The result tells the failed round whether an offer was put up. Both callbacks are moved on to
  // the popup, so they must not be used here after the call.
  RoundFailure::continueOffer = [](const GameRoundData& round, std::function<void()> restart,
                                   std::function<void()> paid) {
    return UIPopupContinueGame::Show(round, std::move(restart), std::move(paid)) != nullptr;
  };
}

// An ended round is heard in this order: the daily quests, the bank and the result
// that shows it, then the app events, which name the best score the round set out to beat.
void ConnectRoundEnd() {
  auto& ended = RoundEnd::onEnded;
  ended.RemoveAllListeners();  // a game started again in the same run registers afresh
  ended.AddListener([](const RoundEnded& end) {
    QuestManager::Inst()->ClearRoundQuests(end.round.tier, end.round.gameMode);
  });
  ended.AddListener([](const RoundEnded& end) {
    // The counters keep the balance before the reward while the result shows it.
    PlayerDataManager* player = PlayerDataManager::Inst();
    player->HoldShownJewels();
    BankRound(end);
    if (UIPopupGameResult::Show(end)) return;
    player->ReleaseShownJewels();
    engine::Debug::LogWarning(
        fmt::format("no result popup; the round ended with score {}, tier {}", end.round.curScore, end.round.tier));
  });
  ended.AddListener([](const RoundEnded& end) {
    const GameRoundData& round = end.round;
    const Music& song = SongParser::Inst()->ChosenSong();
    auto* events = AppEventManager::Inst();
    events->SendAppEventGameEnded(round.tier, round.curScore, static_cast<int>(round.curBPM), round.retryCount,
                                  round.savedJewel, end.bestScoreBefore, song.musicTitle, song.index);
    events->SendAppEventInitialLaunchFunnel(10, -1, "N/A", -1);
    PlayerDataManager::Inst()->SetPlayCount();
  });
}

// Escape in a round: from the start row, where nothing is played yet, back to the
// lobby; otherwise what the pause key does.
void OnRoundBackKey() {
  if (GameManager::Exists()) {
    const GameManager& game = *GameManager::Inst();
    if (!game.isPlaying && !game.isPausing && board_rebuild::RowWithStartButton(game)) {
      SceneControlManager::Inst()->LoadScene(SceneType::Lobby, SceneChangeEffect::None, engine::Color::Black());
      return;
    }
  }
  PauseOverlay::PauseOrResume();
}

// What the lower layers tell, and whom: each listener is registered here, once.
void ConnectListeners() {
  ConnectRoundFailure();
  ConnectRoundEnd();
  SongLists::refreshAll = [] { UIListMusic::RefreshAll(); };
  AppEventCommonParameters::currentScene = [] {
    return SceneControlManager::Exists() ? SceneControlManager::Inst()->CurrentSceneType : SceneType::None;
  };
  questBadgeBuilt = [](GameObject& badge) {
    QuestManager* quests = QuestManager::Inst();
    quests->objDailyQuestClearAlarm = &badge;
    quests->RefreshBadge();
  };
  // A new language reaches the labels, the song titles and the chosen skin's name.
  LocalizingStringManager::languageChanged = [] {
    SongData::Inst()->ResolveTitles();
    LocalizingText::RefreshAll();
    SongLists::RefreshAll();
    if (UITopMenu::Exists()) {
      if (UITileSelector* selector = UITopMenu::Inst()->uiTileSelector.Get()) selector->Refresh();
    }
  };
  DebugOptions& debug = DebugOptions::Current();
  debug.clearQuest = [](QuestClearType type, int count) { QuestManager::Inst()->ClearQuest(type, count); };
  debug.vipMail = [] { UITopMenu::Inst()->OnPressVIPMail(); };
}

// The managers of the whole run. The string table comes first: the song
// catalogue resolves its titles when it is made.
void BuildManagers(GameObject& root) {
  root.AddComponent<LocalizingStringManager>();
  root.AddComponent<UIArt>();
  root.AddComponent<LobbyArt>();
  root.AddComponent<TileArt>();
  root.AddComponent<SongData>();
  root.AddComponent<TileData>();
  auto* player = root.AddComponent<PlayerDataManager>();
  root.AddComponent<AppEventManager>()->ListenToJewels(*player);
  ConnectSongParser(*root.AddComponent<SongParser>());
  auto* scenes = root.AddComponent<SceneControlManager>();
  scenes->onScenesSwapped = [] { SongData::Inst()->likeMusicDirtyChanged = true; };
  scenes->preparations[SceneType::Game] = GameScreen::PaintArtAhead;
  root.AddComponent<PopupManager>();
  auto* ui = root.AddComponent<UIManager>();
  ui->pauseRound = [] {
    if (GameManager::Exists() && GameManager::Inst()->isPlaying) GameManager::Inst()->PauseGame();
  };
  ui->shellPanelShown = [] { return YinSiPanel::IsShown(); };
  ui->roundBackKey = OnRoundBackKey;
  root.AddComponent<AdNetworkManager>();
  root.AddComponent<IRVManager>()->internetReachabilityVerifier = root.AddComponent<InternetReachabilityVerifier>();
  root.AddComponent<SimplePopupManager>();
  root.AddComponent<QuestManager>();
  ui->inAppPackageData = root.AddComponent<InAppPackageData>();
  root.AddComponent<BannerManager>();
  root.AddComponent<GameServerLogManager>();
  root.AddComponent<GPGSManager>();
  root.AddComponent<LocalNotificationManager>();
}

// The lobby's screen; the song list and its menus come with the lobby.
void BuildLobbyScreen(GameObject& screen) { BuildUILobby(screen); }

void BuildLobbyRoot(GameObject& root) {
  auto* lobby = root.AddComponent<SceneLobby>();
  // Parked when left: its lists rebuild themselves when shown again.
  lobby->DontDestroyAtSceneChange = true;
  GameObject* screen = root.AddChild("UILobby");
  BuildLobbyScreen(*screen);
  lobby->uiLobby = screen;
}

void BuildGameRoot(GameObject& root) { GameScreen::BuildRoot(root); }

// Runs at launch and again after StartOver. It first builds the layers, the managers, the title
// and the overlays, then hands the finished objects to the managers that use them, so those links
// are not yet set while the objects are being instantiated.
void BuildFirstLoad(engine::Scene& scene, engine::Engine& engine) {
  auto& world = engine.world();
  // The layers get a scene of their own, so the overlays placed in them do not hang under this
  // scene's root.
  FrontLayers* layers = engine::Templates::Instantiate("FrontLayers", world.CreateScene("FrontLayers").root())
                            ->GetComponent<FrontLayers>();
  GameObject* managers = engine::Templates::Instantiate("Managers", scene.root());
  // Made before the title and the overlays, so that it starts first and loads
  // the configuration that they show.
  engine::Templates::Instantiate("SceneFirstLoad", scene.root());
  GameObject* title = engine::Templates::Instantiate("Title", scene.root());
  GameObject* sceneLoading =
      engine::Templates::Instantiate("SceneLoading", layers->Get(FrontLayers::Layer::SceneLoading));
  GameObject* modalLoading =
      engine::Templates::Instantiate("ModalLoading", layers->Get(FrontLayers::Layer::ModalLoading));
  // Hidden from the start; UIManager gets its pointer below.
  modalLoading->SetActive(false);
  YinSiPanel::instacne();

  auto* scenes = managers->GetComponent<SceneControlManager>();
  scenes->ObjTitle = title;
  scenes->sceneChangeLoading = sceneLoading->GetComponent<UISceneLoading>();
  auto* ui = managers->GetComponent<UIManager>();
  ui->modalLoading = modalLoading->GetComponent<UIModalLoading>();
  // Quitting is sent in as an input event, so it takes the same path as a quit from outside:
  // RouteAppEvent tells UIManager, then asks the engine to stop.
  ui->applicationQuit = [&engine] {
    engine::InputEvent quit;
    quit.type = engine::InputEvent::Type::Quit;
    engine.Inject(quit);
  };
}

// Pairs each name with the function that builds it. The builders run later, when a name is
// instantiated, so this must be done before the first scene is loaded.
void RegisterTemplates() {
  using engine::Templates;
  Templates::Register("FrontLayers", [](GameObject& root) { root.AddComponent<FrontLayers>(); });
  Templates::Register("Managers", BuildManagers);
  Templates::Register("SceneFirstLoad", [](GameObject& root) { root.AddComponent<SceneFirstLoad>(); });
  Templates::Register("Title", [](GameObject& root) { BuildTitleScreen(root); });
  Templates::Register("SceneLobby", BuildLobbyRoot);
  Templates::Register("SceneGame", BuildGameRoot);
  GameScreen::RegisterTemplates();
  RegisterOverlayTemplates();
  // Each area's popups, one Register...PopupTemplates() per area (see ui/popup_templates.h).
  RegisterPopupTemplates();
  RegisterRewardTemplates();
  RegisterLobbyTemplates();
  RegisterShopTemplates();
  RegisterSimplePopupResources();
  RegisterYinSiPanelTemplate();
  InstallDesktopServices();
}

void RouteAppEvent(engine::Engine& engine, const engine::InputEvent& event, bool muteOnFocusLoss) {
  using Type = engine::InputEvent::Type;
  // In the frame between a start over and the title's new managers there is no one to
  // tell; a quit still ends the run.
  if (!UIManager::Exists()) {
    if (event.type == Type::Quit) engine.RequestQuit();
    return;
  }
  if (HandleServiceAppEvent(event)) return;
  switch (event.type) {
    case Type::Back:
      // Escape leaves a text box with the cursor before it is any screen's back.
      if (engine::TextBox* box = engine::TextBox::WithCursor(); box && box->OnKey(event)) break;
      UIManager::Inst()->OnBackKeyReleased();
      break;
    case Type::Pause:
    case Type::Resume: {
      const bool pause = event.type == Type::Pause;
      UIManager::Inst()->OnApplicationPause(pause);
      if (auto* serverLog = engine.world().FindObjectOfType<GameServerLogManager>()) serverLog->OnApplicationPause(pause);
      // Back in focus, effects sound again unless the player's speaker is off.
      if (muteOnFocusLoss) engine.sound().SetEffectsMuted(pause || !PlayerDataManager::Inst()->IsOnSoundEffect);
      break;
    }
    case Type::KeyDown:
    case Type::KeyUp:
    case Type::Text:
    case Type::TextEditing:
      engine.events().HandleKey(event);
      break;
    case Type::Drop:
      own_song_drop::Add(event.text);
      break;
    case Type::Quit:
      UIManager::Inst()->OnApplicationQuit();
      engine.RequestQuit();
      break;
    default:
      break;
  }
}

// The game's keys, in the order they hear one; the focus navigation sits at
// FocusNavigator::kOrder, between the round's keys and the scroll keys. A lane key the
// round plays is the round's alone, so a lane bound to Space never presses a button.
// The receivers are made once for every run in the process, so each asks for the
// run's world when it hears a key.
void RegisterKeyReceivers(engine::Engine& engine) {
  using engine::InputEvent;
  static engine::KeyFunction settingsKeyCapture{UIPopupSettings::TakeKey};
  static engine::KeyFunction pauseKey{[](const InputEvent& event) {
    PauseOverlay::HandleKey(event);
    return false;
  }};
  static engine::KeyFunction startRowKeys{start_row_keys::Handle};
  static engine::KeyFunction laneKeys{[](const InputEvent& event) {
    LaneKeyPresses::Handle(event);
    return LaneKeys::LaneOf(event.key) && GameManager::Exists() && GameManager::Inst()->isPlaying;
  }};
  static engine::KeyFunction scrollKeys{[](const InputEvent& event) {
    return engine::HandleScrollKey(event, engine::World::Current(), *engine::EventSystem::Current());
  }};
  engine::EventSystem& events = engine.events();
  events.AddKeyReceiver(settingsKeyCapture, 300);
  events.AddKeyReceiver(pauseKey, 200);
  events.AddKeyReceiver(startRowKeys, 100);
  events.AddKeyReceiver(laneKeys, 100);
  events.AddKeyReceiver(scrollKeys, -100);
  events.navigation().ringColor = UIArt::Accent;
}

// Everything of the run goes; once it is gone, the title starts as at launch.
engine::Routine LoadTitleNextFrame(engine::World& world) {
  co_await engine::NextFrame{};
  // Reset after the wait, so that nothing the old scenes do on their way out marks the fresh
  // state, and before the load, so that the new managers start from the defaults.
  ResetRunState();
  world.LoadSceneAdditive(SceneNames::FirstLoad);
}

// Wipes the stored preferences and restarts the run inside the same engine. The order matters: old
// routines stop before their scenes are unloaded, and the title is loaded a frame later by a new
// routine.
void StartOver(engine::Engine& engine) {
  Prefs::Clear();
  engine::World& world = engine.world();
  // A routine of the old run, a screen on its way in say, would carry on into the new one.
  world.routines().StopAll();
  for (const auto& scene : world.Scenes()) world.UnloadScene(scene.get());
  // Started after StopAll, which would have ended this routine as well.
  world.routines().Start(LoadTitleNextFrame(world), nullptr);
}

}  // namespace

void ResetRunState() {
  GlobalSetting::ConfigData = ConfigJson{};
  UIListMusic::search.clear();
  own_song_drop::Reset();
}

void RegisterGameScenes(engine::Engine& engine) {
  RegisterTemplates();
  ConnectListeners();
  auto& world = engine.world();
  world.RegisterScene(SceneNames::FirstLoad, [&engine](engine::Scene& scene) { BuildFirstLoad(scene, engine); });
  world.RegisterScene(SceneNames::Lobby,
                      [](engine::Scene& scene) { engine::Templates::Instantiate("SceneLobby", scene.root()); });
  world.RegisterScene(SceneNames::Game,
                      [](engine::Scene& scene) { engine::Templates::Instantiate("SceneGame", scene.root()); });
  auto& erased = UIPopupSettings::restartAtTitle;
  erased.RemoveAllListeners();  // a game started again in the same process connects afresh
  erased.AddListener([&engine] { StartOver(engine); });
  PlayerOptions::applyFullscreen = [&engine](bool on) { engine.SetFullscreen(on); };
  PlayerOptions::isFullscreen = [&engine] { return engine.IsFullscreen(); };
  // The shell's Delete Progress erases as the settings' Reset Progress does.
  auto deleteProgress = [] { UIPopupSettings::restartAtTitle.Invoke(); };
  auto shell = std::make_shared<DesktopNativeShell>(std::make_shared<SdlUrlOpener>(), deleteProgress);
  NativeShell::SetCurrentActivity(shell);
  RegisterKeyReceivers(engine);
  const bool muteOnFocusLoss = engine::Settings::GetBool("window.pauseOnFocusLoss", true);
  engine.SetAppEventHandler([&engine, muteOnFocusLoss](const engine::InputEvent& event) {
    RouteAppEvent(engine, event, muteOnFocusLoss);
  });
}
