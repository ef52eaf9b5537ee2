/*
 * Builds a question box once in Awake and reuses it for each question. CreatePopup and AddButton
 * only record the message, colours and buttons; ShowPopup turns them into objects and starts the
 * fade-in. A pressed button or the back key goes through the same stored handler, which starts the
 * fade-out and then runs the caller's answer. asking_ tells whether a question is open, while the
 * canvas group's interactable flag tells whether it can be answered yet.
 */
#include "ui/simple_popup_manager.h"

#include <functional>

#include "engine/base/log.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/front_layers.h"

namespace {

constexpr const char* kCanvasResource = "SimplePopupResources/Canvas";
constexpr const char* kButtonResource = "SimplePopupResources/Button";
constexpr float kButtonGap = 24;

// Unscaled, like the loading overlays: a paused round must not freeze the box.
float FrameTime() { return engine::World::Current().time().unscaledDeltaTime; }

}  // namespace

SimplePopupManager::SimplePopupManager() = default;
SimplePopupManager::~SimplePopupManager() = default;

SimplePopupManager* SimplePopupManager::Instance() {
  // Looked up again whenever the cached component is gone, for example after its scene was
  // destroyed.
  if (!_instance) _instance = engine::World::Current().FindObjectOfType<SimplePopupManager>();
  if (!_instance) engine::Debug::LogError("no SimplePopupManager in the loaded scenes");
  return _instance.Get();
}

bool SimplePopupManager::Asking() {
  // Without logging: a scene with no box has no question on it.
  const SimplePopupManager* box =
      _instance ? _instance.Get() : engine::World::Current().FindObjectOfType<SimplePopupManager>();
  return box && box->asking_;
}

void SimplePopupManager::Awake() {
  _instance = this;
  _canvas = engine::Templates::Instantiate(kCanvasResource, FrontLayers::Inst()->Get(FrontLayers::Layer::SimplePopup));
  if (engine::CanvasGroup* group = Group()) {
    // The box exists from here on but is invisible and lets touches through until ShowPopup.
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
  }
  SetTouchCatching(false);
  _buttonPrefab = kButtonResource;
  // The engine gives every run its input dispatcher; a bare world gets one of its own.
  if (!engine::EventSystem::Current()) _eventSystem = std::make_unique<engine::EventSystem>(engine::World::Current());
}

void SimplePopupManager::CreatePopup(const std::string& message) {
  CreatePopup(message, engine::Color::White(), engine::Color::Black());
}

void SimplePopupManager::CreatePopup(const std::string& message, engine::Color messageColor,
                                     engine::Color backgroundColor) {
  // Destroyed before the list is cleared, because the entries hold the references to the old
  // button objects.
  for (SimplePopupButton& button : buttons) button.Destroy();
  buttons.clear();
  _message = message;
  _messageColor = messageColor;
  _backgroundColor = backgroundColor;
}

void SimplePopupManager::AddButton(const std::string& buttonText, std::function<void()> onClickEvent) {
  AddButton(buttonText, engine::Color::Black(), engine::Color::White(), std::move(onClickEvent));
}

void SimplePopupManager::AddButton(const std::string& buttonText, engine::Color buttonTextColor,
                                   engine::Color buttonBackgroundColor, std::function<void()> onClickEvent) {
  SimplePopupButton button;
  button.text = buttonText;
  button.textColor = buttonTextColor;
  button.backgroundColor = buttonBackgroundColor;
  button.parentTransform = Panel();
  button.prefab = _buttonPrefab;
  // The handler may outlive this component; the caller's answer then still runs, just without the
  // hide.
  engine::Ref<SimplePopupManager> self(this);
  button.onClickEvent = [self, onClickEvent = std::move(onClickEvent)] {
    // Hiding comes first because the answer may ask the next question. Its ShowPopup then stops
    // this fade-out; in the other order the hide would close the new question.
    if (SimplePopupManager* manager = self.Get()) manager->HidePopup();
    if (onClickEvent) onClickEvent();
  };
  buttons.push_back(std::move(button));
}

void SimplePopupManager::ShowPopup() {
  // Objects must exist before LayOutButtons, which reads their sizes and skips buttons without
  // one.
  for (SimplePopupButton& button : buttons) button.Create();
  LayOutButtons();
  if (engine::GameObject* panel = Panel()) {
    // The message label is found by position, as the first child of the panel's first child, so
    // the canvas template must keep that order.
    if (panel->ChildCount() > 0 && panel->Child(0)->ChildCount() > 0) {
      if (auto* label = panel->Child(0)->Child(0)->GetComponent<engine::Text>()) {
        label->text = _message;
        label->color = _messageColor;
      }
    }
    if (auto* image = panel->GetComponent<engine::Image>()) image->color = _backgroundColor;
  }
  asking_ = true;
  // A fade still running from the previous question would pull alpha the other way.
  StopAllRoutines();
  StartRoutine(FadeIn(kFadeSeconds));
}

void SimplePopupManager::HidePopup() {
  // The question counts as answered at once, although the box stays visible for the length of the
  // fade.
  asking_ = false;
  StopAllRoutines();
  StartRoutine(FadeOut(kFadeSeconds));
}

void SimplePopupManager::HidePopupImmediate() {
  asking_ = false;
  // Stops a running fade, which would otherwise go on changing the alpha set below.
  StopAllRoutines();
  if (engine::CanvasGroup* group = Group()) {
    group->interactable = false;
    group->alpha = 0;
    group->blocksRaycasts = false;
  }
  SetTouchCatching(false);
}

void SimplePopupManager::OnBackKey() {
  const engine::CanvasGroup* group = Group();
  // FadeIn sets interactable only at its end, so a back press during the fade is ignored. A second
  // press after an answer fails on asking_.
  if (!asking_ || buttons.empty() || !group || !group->interactable) return;
  // A copy: the answer may ask the next question, which replaces the buttons.
  const std::function<void()> answer = buttons.back().onClickEvent;
  if (answer) answer();
}

engine::CanvasGroup* SimplePopupManager::Group() const {
  return _canvas ? _canvas->GetComponent<engine::CanvasGroup>() : nullptr;
}

engine::GameObject* SimplePopupManager::Panel() const {
  return _canvas && _canvas->ChildCount() > 0 ? _canvas->Child(0) : nullptr;
}

void SimplePopupManager::LayOutButtons() {
  // A row along the panel's foot, in the order the buttons were added.
  engine::GameObject* panel = Panel();
  if (!panel) return;
  // Starts one gap below zero to cancel the extra gap the loop adds. Two buttons 200 wide give -24
  // + 224 + 224 = 424, so the row starts at -212 and the centres fall at -112 and 112.
  float total = -kButtonGap;
  for (const SimplePopupButton& b : buttons) {
    if (b.gameObject) total += b.gameObject->transform().size.x + kButtonGap;
  }
  float x = -total / 2;
  // The buttons' lower edge, 40 above the panel's bottom; half the button's height is added below
  // because positions are centres.
  const float y = -panel->transform().size.y / 2 + 40;
  for (const SimplePopupButton& b : buttons) {
    if (!b.gameObject) continue;
    engine::Transform& t = b.gameObject->transform();
    t.localPosition = {x + t.size.x / 2, y + t.size.y / 2};
    x += t.size.x + kButtonGap;
  }
}

void SimplePopupManager::SetTouchCatching(bool catching) {
  if (auto* image = _canvas ? _canvas->GetComponent<engine::Image>() : nullptr) image->raycastTarget = catching;
}

engine::Routine SimplePopupManager::FadeIn(float duration) {
  engine::Ref<engine::CanvasGroup> group = Group();
  if (!group) co_return;
  SetTouchCatching(true);
  group->alpha = 0;
  group->interactable = false;
  // Blocks touches from the first frame, while the buttons stay disabled until the box is fully
  // shown.
  group->blocksRaycasts = true;
  // The group is tested after each wait, since the canvas can be destroyed between frames. At 60
  // frames a second and 0.5 seconds, a step adds about 0.033, so the fade takes some 30 frames.
  while (group && group->alpha < 1) {
    group->alpha += FrameTime() / duration;
    co_await engine::NextFrame{};
  }
  if (!group) co_return;
  group->alpha = 1;
  group->interactable = true;
}

engine::Routine SimplePopupManager::FadeOut(float duration) {
  engine::Ref<engine::CanvasGroup> group = Group();
  if (!group) co_return;
  group->interactable = false;
  // Starts from full opacity even when the hide interrupts a fade-in.
  group->alpha = 1;
  while (group && group->alpha > 0) {
    group->alpha -= FrameTime() / duration;
    co_await engine::NextFrame{};
  }
  if (!group) co_return;
  group->alpha = 0;
  // Touches are caught until the fade has ended, so nothing beneath the box reacts while it is
  // still visible.
  SetTouchCatching(false);
  group->blocksRaycasts = false;
}
