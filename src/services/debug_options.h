#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "data/quest_clear_type.h"
#include "engine/ui/ui_event.h"

// The developer options the debug panel lists as buttons: grant jewels, reset
// the day of the quests and the daily bonus, complete quests, open the package
// offers, unlock a skin, try adverts.
class DebugOptions {
 public:
  struct Option {
    std::string_view name;
    void (DebugOptions::*run)();
  };

  // The one shared instance.
  static DebugOptions& Current();
  // Every option, in declaration order.
  static std::span<const Option> Options();

  // What the options reach in the screens above, set at start-up: a quest cleared
  // by a count, and the customer-service mail of the top menu.
  std::function<void(QuestClearType type, int count)> clearQuest;
  std::function<void()> vipMail;

  engine::UiEvent<std::string> PropertyChanged;
  void OnPropertyChanged(const std::string& propertyName) { PropertyChanged.Invoke(propertyName); }

  void ShowRewardedVide();
  void ShowInterstitial();
  void FirebaseInvite();
  void IncreaseJewel100();
  void ResetDailyQuest();
  void ClearQuest();
  void OpenDailyBonusAndReset();
  void PopupPackage_1() { OpenPackage(1); }
  void PopupPackage_2() { OpenPackage(2); }
  void PopupPackage_3() { OpenPackage(3); }
  void PopupPackage_4() { OpenPackage(4); }
  void PopupPackage_5() { OpenPackage(5); }
  void PopupPackage_6() { OpenPackage(6); }
  void PopupPackage_7() { OpenPackage(7); }
  void TestUnlockTileIndex5();
  void TestVIPMail();

 private:
  void OpenPackage(int number);
};
