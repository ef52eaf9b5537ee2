#pragma once
#include <functional>
#include <string>

#include "data/mono_singleton.h"
#include "engine/base/clock.h"
#include "engine/base/math.h"
#include "engine/core/ref.h"
#include "ui/ui_modal_loading.h"

class InAppPackageData;

namespace engine {
class EventSystem;
}

// The UI root: the back key, the modal loading overlay, input blocking during
// short effects, the app's pause and quit, and the new-song check.
class UIManager : public MonoSingleton<UIManager> {
 public:
  bool IsModalLoading = false;
  engine::Ref<UIModalLoading> modalLoading;
  engine::SystemTime appPauseLastTime = engine::Clock::Now();
  bool IsAppPause = false;
  engine::Ref<InAppPackageData> inAppPackageData;  // the package records, made with the managers
  bool WatchedADInGamePlay = false;
  std::string PrefabGetJewelEffect = "GetJewelEffect";
  engine::EventSystem* currentEventSystem = nullptr;
  // Set by the start-up: how the app quits (without it, quitting is only logged), how a
  // running round pauses, and whether the regional shell's own panel (which takes the
  // back key) is on screen.
  std::function<void()> applicationQuit;
  std::function<void()> pauseRound;
  std::function<bool()> shellPanelShown;
  // The back key in a round with no popup open: the desktop's stand-in for the phone's home button.
  std::function<void()> roundBackKey;

  void ShowLoading();
  void HideLoading();
  void DisableEventSystem();
  void EnableEventSystem();
  // The jewel gain effect under `parent`, removed after 0.5 s.
  void ShowGetJewelEffect(engine::GameObject* parent, engine::Vec2 localPosition);
  // At the first lobby show, with the lobby's flag: opens the new-song popup when the catalogue grew.
  bool CheckNewSongUpdated(bool& openPopupUpdatedSong);
  void OnShareWithFriends() {}
  // The native shell's own screen (an advert) covers the game, which waits under it as on a phone.
  static bool ShellScreenShown();
  // Something over the screens: a popup, the question box, a shell screen or the shell's panel.
  bool DialogShown() const;
  void QuitApplication();

  // The app's notifications, delivered between frames.
  void OnBackKeyReleased() { backKeyReleased_ = true; }
  void OnApplicationPause(bool pause);
  void OnApplicationQuit();

 protected:
  void Update() override;

 private:
  void HandleBackKey();
  // The front-most screen on the native shell's layer, or null.
  static engine::GameObject* TopShellScreen();
  bool backKeyReleased_ = false;
};
