/*
 * Builds the settings popup from top to bottom: two volume sliders, the language, four lane keys,
 * fullscreen and the progress reset. BuildSettings binds each control to a method of
 * UIPopupSettings and stores in the popup the sliders, labels and images it works with. Heights
 * are counted from the middle of the panel, from 530 at its top edge to -530 at its bottom.
 */
#include "lobby/settings_templates.h"

#include <string>
#include <tuple>

#include "engine/ui/slider.h"
#include "lobby/ui_popup_settings.h"
#include "ui/lobby_layout.h"
#include "ui/popup_open_tweener.h"
#include "ui/popup_templates.h"
#include "ui/reward_layout.h"
#include "ui/ui_layout.h"

using engine::Color;
using engine::GameObject;
using engine::TextAlign;
using engine::Vec2;
using reward_layout::Call;
using Style = UILayout::ButtonStyle;

namespace {

constexpr Vec2 kPanel{660, 1060};
constexpr float kLabelX = -305;  // left edge of the row names
constexpr float kControlX = 95;  // centre of the controls right of them

void RowName(GameObject& panel, std::string name, float y, std::string_view key) {
  // A label is placed by its middle, so half its width of 200 is added: the name runs from -305 to
  // -105, short of the sliders' left end at -85.
  LobbyLayout::Label(panel, std::move(name), {kLabelX + 100, y}, {200, 56}, 30, key, TextAlign::Left);
}

// A track with a lit fill and a round handle, 0..1 from left to right.
engine::Slider* VolumeSlider(GameObject& panel, std::string name, float y) {
  constexpr Vec2 kTrack{360, 56};  // the touch area; the drawn track is thinner
  GameObject* o = UILayout::Place(panel, std::move(name), {kControlX, y}, kTrack);
  // The clear image catches the pointer over the full 56 of height, where the drawn track has only
  // 14.
  auto* catcher = o->AddComponent<engine::Image>();
  catcher->color = Color::Clear();
  engine::Image* track = UILayout::Picture(*o, "Track", {0, 0}, {kTrack.x, 14}, UIArt::Kind::RoundedWhite);
  track->color = Color::Hex(0x000000, 0.35f);
  engine::Image* fill = UILayout::Picture(*o, "Fill", {-kTrack.x / 2, 0}, {0, 14}, UIArt::Kind::RoundedWhite);
  fill->color = UIArt::Accent;
  // The fill starts with no width at the track's left end. With its pivot on the left edge it
  // widens to the right only; a central pivot would spread it both ways.
  fill->transform().pivot = {0, 0.5f};
  engine::Image* handle = UILayout::Picture(*o, "Handle", {0, 0}, {44, 44}, UIArt::Kind::RoundedWhite);
  handle->color = UIArt::TextLight;
  auto* slider = o->AddComponent<engine::Slider>();
  slider->transition = engine::Selectable::Transition::None;
  slider->fill = fill->gameObject();
  slider->handle = handle->gameObject();
  return slider;
}

// The label UILayout::Button puts on a button (found by name: the template is built inactive).
engine::Text* LabelOf(engine::Image& button) { return button.gameObject()->Find("Label")->GetComponent<engine::Text>(); }

// Returns the image and not the button, because the popup stores images and LabelOf starts from
// one. An empty key still gives the button a label, which LabelOf can find and fill later.
engine::Image* ChoiceButton(GameObject& panel, std::string name, Vec2 position, Vec2 size, std::string_view key,
                            std::function<void()> onClick) {
  engine::Button* button = UILayout::Button(panel, std::move(name), position, size, Style::Secondary, key,
                                            std::move(onClick));
  return button->gameObject()->GetComponent<engine::Image>();
}

void BuildSettings(GameObject& root) {
  // The component comes first, since the handlers below are bound to it.
  auto* popup = root.AddComponent<UIPopupSettings>();
  GameObject* panel = reward_layout::Card(root, kPanel);
  root.AddComponent<PopupOpenTweener>()->ObjMainPanel = panel;
  // Half the panel's height, 530. The badge, close button, title and progress reset are placed
  // from it and follow a change of kPanel; the rows between them have fixed heights.
  const float top = kPanel.y / 2;
  UILayout::Picture(*panel, "Badge", {0, top}, {124, 124}, UIArt::Kind::BadgeNote);
  UILayout::CloseButton(*panel, {kPanel.x / 2 - 52, top - 52}, Call(*popup, &Popup::OnEventClose));
  UILayout::Label(*panel, "Title", {0, top - 124}, {kPanel.x - 160, 64}, 44, "SETTINGS_TITLE")->wrap = false;

  RowName(*panel, "NameNotesVolume", 290, "SETTINGS_PIANO_VOLUME");
  engine::Slider* notes = VolumeSlider(*panel, "SliderNotesVolume", 290);
  // Moves and the release are reported separately, and the popup has a handler for each.
  notes->onValueChanged.AddListener(Call(*popup, &UIPopupSettings::OnNotesVolumeMoved));
  notes->onValueReleased.AddListener(Call(*popup, &UIPopupSettings::OnNotesVolumeReleased));
  popup->sliderNotesVolume = notes;

  RowName(*panel, "NameEffectsVolume", 200, "SETTINGS_EFFECTS_VOLUME");
  engine::Slider* effects = VolumeSlider(*panel, "SliderEffectsVolume", 200);
  effects->onValueChanged.AddListener(Call(*popup, &UIPopupSettings::OnEffectsVolumeMoved));
  effects->onValueReleased.AddListener(Call(*popup, &UIPopupSettings::OnEffectsVolumeReleased));
  popup->sliderEffectsVolume = effects;

  engine::Ref<UIPopupSettings> self(popup);
  // Makes a press handler for a fixed step. The popup is checked at the press, so a handler that
  // outlives it does nothing.
  auto languageStep = [self](int step) {
    return [self, step] {
      if (UIPopupSettings* p = self.Get()) p->OnPressLanguageStep(step);
    };
  };
  RowName(*panel, "NameLanguage", 105, "SETTINGS_LANGUAGE");
  // Twelve languages: the one served by its own name, and arrows that step through the list.
  for (auto [name, x, step, arrow] : {std::tuple{"ButtonLanguagePrevious", -150.0f, -1, "‹"},
                                      std::tuple{"ButtonLanguageNext", 150.0f, 1, "›"}}) {
    // The arrows stand at -55 and 245, on either side of the 224 wide name at 95, with gaps of 8.
    // An arrow is not a string table key, so the button is built with an empty key and its label
    // is set afterwards.
    engine::Image* button = ChoiceButton(*panel, name, {kControlX + x, 105}, {60, 68}, "", languageStep(step));
    LabelOf(*button)->text = arrow;
  }
  // Pressing the language's name steps forward, just as the right arrow does.
  popup->textLanguage = LabelOf(*ChoiceButton(*panel, "ButtonLanguage", {kControlX, 105}, {224, 68}, "", languageStep(1)));

  RowName(*panel, "NameLaneKeys", 10, "SETTINGS_LANE_KEYS");
  // Centred at 187, the button ends at 273, almost in line with the sliders' right end at 275. The
  // fullscreen button below uses the same offset and width.
  UILayout::Button(*panel, "ButtonResetKeys", {kControlX + 92, 10}, {172, 60}, Style::Secondary, "SETTINGS_KEYS_RESET",
                   Call(*popup, &UIPopupSettings::OnPressResetLaneKeys));
  for (int lane = 0; lane < 4; ++lane) {
    // Lanes 0 to 3 stand at -225, -75, 75 and 225, with 10 between the 140 wide keys.
    const Vec2 position{-225.0f + 150.0f * static_cast<float>(lane), -85};
    // Object names count from 1, but lanes and the popup's arrays count from 0: "ButtonLaneKey1"
    // is lane 0.
    engine::Image* key = ChoiceButton(*panel, "ButtonLaneKey" + std::to_string(lane + 1), position, {140, 72}, "",
                                      [self, lane] {
                                        if (UIPopupSettings* p = self.Get()) p->OnPressLaneKey(lane);
                                      });
    popup->imageLaneKeys[static_cast<std::size_t>(lane)] = key;
    popup->textLaneKeys[static_cast<std::size_t>(lane)] = LabelOf(*key);
  }
  engine::Text* message =
      UILayout::Label(*panel, "TextMessage", {0, -168}, {kPanel.x - 80, 48}, 26, "", UIArt::Accent);
  // The box has the height of a single line, so a message must not wrap.
  message->wrap = false;
  popup->textMessage = message;

  RowName(*panel, "NameFullscreen", -250, "SETTINGS_FULLSCREEN");
  engine::Image* fullscreen =
      ChoiceButton(*panel, "ButtonFullscreen", {kControlX + 92, -250}, {172, 68}, "",
                   Call(*popup, &UIPopupSettings::OnPressFullscreen));
  popup->imageFullscreen = fullscreen;
  popup->textFullscreen = LabelOf(*fullscreen);

  // Centred at -420 and 84 high, the button ends 68 above the panel's bottom edge.
  UILayout::Button(*panel, "ButtonResetProgress", {0, -top + 110}, {380, 84}, Style::Secondary,
                   "SETTINGS_RESET_PROGRESS", Call(*popup, &UIPopupSettings::OnPressResetProgress));
}

}  // namespace

void RegisterSettingsTemplates() { RegisterPopupTemplate(PopupType::PopupSettings, BuildSettings); }
