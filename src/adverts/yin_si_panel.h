#pragma once
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

// The privacy-consent panel of the regional edition. Agreeing is kept in the
// plain preference "YinSi"; declining only closes the panel.
class YinSiPanel : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> Btns;  // agree and decline
  engine::Ref<engine::GameObject> CloseBtn;
  std::function<void()> YesAction;

  // The one panel; made on the front layers when there is none yet.
  static YinSiPanel* instacne();

  // Whether the panel is up; while it is, the back key is the panel's, as on the phone.
  static bool IsShown();

  void ShowYinSiPanel();
  void CloseYinSi();
  void Yes();
  void No();
  void RefreshYinSi();

 protected:
  void Awake() override;

 private:
  void SetShown(bool shown);
  static inline engine::Ref<YinSiPanel> instance_;
};

// Registers the panel's template, "YinSiPanel".
void RegisterYinSiPanelTemplate();
