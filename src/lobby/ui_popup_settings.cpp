/*
 * Shows the stored settings and applies each change the player makes. Handlers pass a choice to
 * PlayerOptions, LaneKeys or the string manager, and most then call Refresh, which redraws the
 * controls from what is stored rather than from what was pressed. Changing a lane key takes two
 * steps: OnPressLaneKey sets waitingLane, and the next key down arrives through TakeKey or
 * OnBackKey and is tried by TryKey. A waitingLane of -1 means that no lane is waiting.
 */
#include "lobby/ui_popup_settings.h"

#include <SDL2/SDL_keyboard.h>

#include "data/localizing_string_manager.h"
#include "data/player_options.h"
#include "data/table_languages.h"
#include "engine/audio/sound_manager.h"
#include "engine/runtime/services.h"
#include "play/lane_keys.h"
#include "ui/popup_manager.h"
#include "ui/simple_popup_manager.h"
#include "ui/sound_sfx.h"
#include "ui/ui_art.h"

namespace {

// A note in the middle of the piano, to hear the level just chosen.
constexpr std::string_view kNotePreview = "C5";

// A button of a choice: the accent pill while chosen, the outlined one otherwise.
void Light(const engine::Ref<engine::Image>& button, bool chosen) {
  engine::Image* image = button.Get();
  if (!image) return;
  const engine::Vec2 size = image->transform().size;
  // The sprite is fetched for the button's current size, so the size must be set before this runs.
  image->sprite = UIArt::Inst()->Get(chosen ? UIArt::Kind::PrimaryButton : UIArt::Kind::SecondaryButton, size);
  if (auto* label = image->gameObject()->GetComponentInChildren<engine::Text>()) {
    label->color = chosen ? UIArt::TextOnAccent : UIArt::TextLight;
  }
}

}  // namespace

bool UIPopupSettings::TakeKey(const engine::InputEvent& event) {
  using Type = engine::InputEvent::Type;
  if (event.type != Type::KeyDown && event.type != Type::KeyUp) return false;
  auto* settings = dynamic_cast<UIPopupSettings*>(PopupManager::Inst()->CurrentPopup.Get());
  // Keys are taken only while the settings popup is the current one and a lane waits; otherwise
  // the caller is free to use them.
  if (!settings || settings->waitingLane < 0) return false;
  if (event.type == Type::KeyDown) settings->TryKey(event.key);
  // Releases are taken as well while a lane waits, though only a key down is tried. Once a key is
  // bound the wait is over, so the release of that key is no longer taken.
  return true;
}

// Only a successful bind ends the wait. A taken or reserved key leaves waitingLane set and shows
// the reason, so the player can simply press another.
void UIPopupSettings::TryKey(std::int32_t keycode) {
  switch (LaneKeys::Bind(waitingLane, keycode)) {
    case LaneKeys::Binding::Bound:
      SoundSFX::Play(SFXIndex::Click);
      waitingLane = -1;
      ShowMessage("");
      break;
    case LaneKeys::Binding::Taken:
      ShowMessage("SETTINGS_KEY_TAKEN");
      break;
    case LaneKeys::Binding::Reserved:
      ShowMessage("SETTINGS_KEY_RESERVED");
      break;
  }
  Refresh();
}

void UIPopupSettings::OnBackKey() {
  if (waitingLane < 0) {
    Popup::OnBackKey();
    return;
  }
  // Sent through the same path as other keys, so that LaneKeys gives the answer and the popup does
  // not close during the wait.
  TryKey(SDLK_ESCAPE);
}

void UIPopupSettings::ShowMessage(const std::string& key) {
  if (engine::Text* message = textMessage.Get()) {
    message->text = key.empty() ? std::string() : LocalizingStringManager::Inst()->GetLangValue(key);
  }
}

void UIPopupSettings::OnNotesVolumeMoved(float volume) {
  // While the slider moves only the running sound system follows; the value goes to PlayerOptions
  // once, on release, along with the preview note.
  if (engine::Services::sound) engine::Services::sound->SetNotesVolume(volume);
}

void UIPopupSettings::OnNotesVolumeReleased(float volume) {
  PlayerOptions::SetNotesVolume(volume);
  if (engine::Services::sound) engine::Services::sound->PlaySfx(kNotePreview);
}

void UIPopupSettings::OnEffectsVolumeMoved(float volume) {
  if (engine::Services::sound) engine::Services::sound->SetEffectsVolume(volume);
}

void UIPopupSettings::OnEffectsVolumeReleased(float volume) {
  PlayerOptions::SetEffectsVolume(volume);
  SoundSFX::Play(SFXIndex::Click);
}

void UIPopupSettings::OnPressLanguage(std::string_view code) {
  SoundSFX::Play(SFXIndex::Click);
  LocalizingStringManager::Inst()->SetLanguage(code);
  // The message label holds finished text, not a key, so the prompt has to be looked up again in
  // the new language.
  if (waitingLane >= 0) ShowMessage("SETTINGS_PRESS_A_KEY");
  Refresh();
}

void UIPopupSettings::OnPressLanguageStep(int step) {
  const auto& all = TableLanguage::kAll;
  const TableLanguage* served = TableLanguage::Find(LocalizingStringManager::Inst()->Language());
  // The subtraction needs Find to return a pointer into kAll. A language that is not in the list
  // counts as the first entry.
  const std::ptrdiff_t at = served ? served - all.data() : 0;
  const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(all.size());
  // The remainder of a negative number is negative in C++, hence the added count. With 5
  // languages, stepping -1 from index 0 gives -1 % 5 = -1, then -1 + 5 = 4, the last; stepping 1
  // from index 4 gives 0.
  OnPressLanguage(all[static_cast<std::size_t>(((at + step) % count + count) % count)].code);
}

void UIPopupSettings::OnPressLaneKey(int lane) {
  SoundSFX::Play(SFXIndex::Click);
  waitingLane = lane;
  ShowMessage("SETTINGS_PRESS_A_KEY");
  Refresh();
}

void UIPopupSettings::OnPressResetLaneKeys() {
  SoundSFX::Play(SFXIndex::Click);
  // Also ends a wait in progress, so the next key is not bound over the restored defaults.
  LaneKeys::ResetBindings();
  waitingLane = -1;
  ShowMessage("");
  Refresh();
}

void UIPopupSettings::OnPressFullscreen() {
  SoundSFX::Play(SFXIndex::Click);
  PlayerOptions::SetFullscreen(!PlayerOptions::Fullscreen());
  Refresh();
}

void UIPopupSettings::OnPressResetProgress() {
  SoundSFX::Play(SFXIndex::Click);
  SimplePopupManager* box = SimplePopupManager::Instance();
  if (!box) return;
  const LocalizingStringManager* strings = LocalizingStringManager::Inst();
  box->CreatePopup(strings->GetLangValue("SETTINGS_RESET_PROGRESS_QUESTION"));
  // Yes only raises restartAtTitle; what follows is up to its listeners. The handlers capture
  // nothing, so they do not depend on this popup still being there.
  box->AddButton(strings->GetLangValue("COMMON_YES"), [] { restartAtTitle.Invoke(); });
  box->AddButton(strings->GetLangValue("COMMON_NO"), [] {});
  box->ShowPopup();
}

void UIPopupSettings::Refresh() {
  // Without notify, or showing the stored level would run the slider's handlers as if the player
  // had moved it.
  if (engine::Slider* notes = sliderNotesVolume.Get()) notes->SetValueWithoutNotify(PlayerOptions::NotesVolume());
  if (engine::Slider* effects = sliderEffectsVolume.Get()) {
    effects->SetValueWithoutNotify(PlayerOptions::EffectsVolume());
  }
  if (engine::Text* name = textLanguage.Get()) {
    const TableLanguage* served = TableLanguage::Find(LocalizingStringManager::Inst()->Language());
    name->text = served ? std::string(served->ownName) : std::string();
  }
  const std::array<std::int32_t, 4> keys = LaneKeys::BoundKeys();
  for (std::size_t lane = 0; lane < keys.size(); ++lane) {
    if (engine::Text* name = textLaneKeys[lane].Get()) name->text = SDL_GetKeyName(keys[lane]);
    // With waitingLane at -1 no lane matches, and all four buttons get the outlined look.
    Light(imageLaneKeys[lane], static_cast<int>(lane) == waitingLane);
  }
  const bool fullscreen = PlayerOptions::Fullscreen();
  Light(imageFullscreen, fullscreen);
  if (engine::Text* state = textFullscreen.Get()) {
    state->text = LocalizingStringManager::Inst()->GetLangValue(fullscreen ? "SETTINGS_ON" : "SETTINGS_OFF");
  }
}
