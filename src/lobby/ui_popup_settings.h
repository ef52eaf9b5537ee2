#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/platform/input_event.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"
#include "ui/popup.h"

// The settings screen of the top menu's gear: piano and effects volumes,
// language, lane keys, fullscreen and a reset of all progress. Each choice is
// kept (PlayerOptions) and takes effect at once.
class UIPopupSettings : public Popup {
 public:
  engine::Ref<engine::Slider> sliderNotesVolume;
  engine::Ref<engine::Slider> sliderEffectsVolume;
  engine::Ref<engine::Text> textLanguage;  // the language served, by its own name, between two arrows
  std::array<engine::Ref<engine::Image>, 4> imageLaneKeys;
  std::array<engine::Ref<engine::Text>, 4> textLaneKeys;
  engine::Ref<engine::Text> textMessage;  // what to do next, or why a key was refused
  engine::Ref<engine::Image> imageFullscreen;
  engine::Ref<engine::Text> textFullscreen;

  // Heard when the player erases the progress (here, or by the shell's Delete Progress):
  // the game starts over at the title, and whoever counts it hears it too. Connected at start-up.
  static inline engine::UiEvent<> restartAtTitle;

  // A key event for the top popup when it waits for a lane's key; true when it took it.
  static bool TakeKey(const engine::InputEvent& event);

  void OnNotesVolumeMoved(float volume);
  void OnNotesVolumeReleased(float volume);
  void OnEffectsVolumeMoved(float volume);
  void OnEffectsVolumeReleased(float volume);
  void OnPressLanguage(std::string_view code);
  // The arrows: the next (1) or the previous (-1) language of the list, round.
  void OnPressLanguageStep(int step);
  // The lane's key button: the next key pressed is tried for the lane.
  void OnPressLaneKey(int lane);
  void OnPressResetLaneKeys();
  void OnPressFullscreen();
  // Asks first; yes clears the store and starts over at the title.
  void OnPressResetProgress();

  // While a lane waits for its key, Escape is a key like any other the game keeps:
  // refused with its reason, and the screen stays.
  void OnBackKey() override;

  // Shows the stored choices.
  void Refresh();
  int WaitingLane() const { return waitingLane; }

 protected:
  void Start() override { Refresh(); }

 private:
  void TryKey(std::int32_t keycode);
  void ShowMessage(const std::string& key);

  int waitingLane = -1;
};
