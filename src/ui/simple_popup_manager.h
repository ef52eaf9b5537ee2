#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "ui/simple_popup_button.h"

namespace engine {
class CanvasGroup;
class EventSystem;
}  // namespace engine

// A minimal question box made at run time: a message and a row of buttons,
// faded in, and faded out when any button is pressed. It lives outside the
// popup stack. Call CreatePopup, then AddButton per button, then ShowPopup.
class SimplePopupManager : public engine::Component {
 public:
  static constexpr float kFadeSeconds = 0.5f;

  engine::Ref<engine::GameObject> _canvas;
  std::string _buttonPrefab;
  std::unique_ptr<engine::EventSystem> _eventSystem;  // made only when the engine has none
  std::string _message;
  engine::Color _messageColor = engine::Color::White();
  engine::Color _backgroundColor = engine::Color::Black();
  std::vector<SimplePopupButton> buttons;

  SimplePopupManager();
  ~SimplePopupManager() override;

  // The component in the loaded scenes; null (logged) when there is none.
  static SimplePopupManager* Instance();

  void CreatePopup(const std::string& message);
  void CreatePopup(const std::string& message, engine::Color messageColor, engine::Color backgroundColor);
  void AddButton(const std::string& buttonText, std::function<void()> onClickEvent);
  void AddButton(const std::string& buttonText, engine::Color buttonTextColor, engine::Color buttonBackgroundColor,
                 std::function<void()> onClickEvent);
  void ShowPopup();
  void HidePopup();
  void HidePopupImmediate();
  // A question on screen: from ShowPopup until an answer is chosen or the box is hidden.
  static bool Asking();
  // The back key on the box: its last answer, every question's way out, once the
  // box has faded in (its buttons cannot be pressed before either).
  void OnBackKey();

  engine::CanvasGroup* Group() const;

 protected:
  void Awake() override;

 private:
  engine::GameObject* Panel() const;
  void LayOutButtons();
  void SetTouchCatching(bool catching);
  engine::Routine FadeIn(float duration);
  engine::Routine FadeOut(float duration);

  static inline engine::Ref<SimplePopupManager> _instance;
  bool asking_ = false;
};
