/*
 * Builds both faces of a practice round at once, the tempo chooser visible and the result hidden,
 * and switches between them later. Each tempo goes through ChooseTempo, which clamps it, rewrites
 * the label and then tells the listener. ShowResult trades the chooser for the figures, and
 * OnPressBack leaves for the lobby only while they are up.
 */
#include "play/practice_screen.h"

#include "data/localizing_string_manager.h"
#include "play/round_policy.h"
#include "ui/scene_control_manager.h"
#include "ui/sound_sfx.h"
#include "ui/string_format.h"
#include "ui/ui_layout.h"

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr Vec2 kChooser{600, 230};
constexpr float kChooserY = 210;
constexpr Vec2 kStepButton{150, 96};
constexpr Vec2 kPanel{560, 560};
constexpr Vec2 kButton{400, 110};

// The number goes into the looked-up text rather than beside it, so each language decides where it
// stands.
std::string Formatted(const std::string& key, int value) {
  return StringFormat::Format(LocalizingStringManager::Inst()->GetLangValue(key), value);
}

}  // namespace

// onTempo is called once before Build returns, with the clamped tempo, so whatever it uses must be
// ready by then.
PracticeScreen* PracticeScreen::Build(GameObject& canvas, int percent, std::function<void(int)> onTempo) {
  GameObject* root = UILayout::Place(canvas, "PracticeScreen", {0, 0}, {0, 0});
  auto* screen = root->AddComponent<PracticeScreen>();
  screen->onTempo_ = std::move(onTempo);
  screen->percent_ = percent;
  const engine::Ref<PracticeScreen> self(screen);

  GameObject* chooser = UILayout::Picture(*root, "TempoChooser", {0, kChooserY}, kChooser, UIArt::Kind::Panel)->gameObject();
  UILayout::Label(*chooser, "Title", {0, 62}, {520, 70}, 48, "PRACTICE_MODE", UIArt::Accent)->wrap = false;
  screen->tempoLabel_ = UILayout::Label(*chooser, "Tempo", {0, -40}, {260, 70}, 40, "");
  screen->tempoLabel_->wrap = false;
  auto* slower = UILayout::Button(*chooser, "ButtonSlower", {-200, -40}, kStepButton, UILayout::ButtonStyle::Secondary, "",
                                  [self] {
                                    if (self) self->OnPressSlower();
                                  });
  // The sign is the same in every language, so it is written straight into the button's text.
  slower->gameObject()->GetComponentInChildren<engine::Text>()->text = "-";
  auto* faster = UILayout::Button(*chooser, "ButtonFaster", {200, -40}, kStepButton, UILayout::ButtonStyle::Secondary, "",
                                  [self] {
                                    if (self) self->OnPressFaster();
                                  });
  faster->gameObject()->GetComponentInChildren<engine::Text>()->text = "+";
  screen->chooser_ = chooser;

  GameObject* result = UILayout::Blocker(*root, "PracticeResult");
  GameObject* panel = UILayout::Picture(*result, "Panel", {0, 0}, kPanel, UIArt::Kind::Panel)->gameObject();
  UILayout::Label(*panel, "Title", {0, 190}, {480, 90}, 64, "PRACTICE_MODE", UIArt::Accent)->wrap = false;
  // The two result labels get their figures in ShowResult.
  screen->hitLabel_ = UILayout::Label(*panel, "Hit", {0, 60}, {480, 60}, 40, "");
  screen->missedLabel_ = UILayout::Label(*panel, "Missed", {0, -20}, {480, 60}, 40, "");
  UILayout::Button(*panel, "ButtonBack", {0, -170}, kButton, UILayout::ButtonStyle::Primary, "PRACTICE_BACK", [self] {
    if (self) self->OnPressBack();
  });
  result->SetActive(false);
  screen->result_ = result;
  // Comes after the label and onTempo_ are set, since ChooseTempo skips whichever is missing and
  // the first tempo would go unshown or unheard.
  screen->ChooseTempo(percent);
  return screen;
}

void PracticeScreen::ChooseTempo(int percent) {
  // At 100, Faster asks for 110 and gets 100 back; the listener is then told 100 again. Values are
  // clamped but not rounded to a step: from 55, Faster gives 65.
  percent_ = PracticePolicy::ClampTempo(percent);
  if (tempoLabel_) tempoLabel_->text = Formatted("PRACTICE_TEMPO", percent_);
  if (onTempo_) onTempo_(percent_);
}

void PracticeScreen::OnPressSlower() {
  SoundSFX::Play(SFXIndex::Click);
  ChooseTempo(percent_ - PracticePolicy::kTempoStep);
}

void PracticeScreen::OnPressFaster() {
  SoundSFX::Play(SFXIndex::Click);
  ChooseTempo(percent_ + PracticePolicy::kTempoStep);
}

void PracticeScreen::HideChooser() {
  if (chooser_) chooser_->SetActive(false);
}

void PracticeScreen::ShowResult(int tilesHit, int tilesMissed) {
  // Does no harm when the chooser went at the start; it also covers a result shown without that.
  HideChooser();
  if (hitLabel_) hitLabel_->text = Formatted("PRACTICE_HIT", tilesHit);
  if (missedLabel_) missedLabel_->text = Formatted("PRACTICE_MISSED", tilesMissed);
  if (result_) result_->SetActive(true);
}

bool PracticeScreen::ResultShown() const { return result_ && result_->activeSelf(); }

void PracticeScreen::OnPressBack() {
  if (!ResultShown()) return;
  SoundSFX::Play(SFXIndex::Click);
  // Hidden first, so a second press fails the check above and the lobby is loaded once.
  result_->SetActive(false);
  SceneControlManager::Inst()->LoadScene(SceneType::Lobby, SceneChangeEffect::None, engine::Color::Black());
}
