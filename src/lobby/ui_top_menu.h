#pragma once
#include <memory>
#include <string>

#include "adverts/url_opener.h"
#include "data/mono_singleton.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/toggle.h"

class JewelUpdate;
class UITileSelector;

// The lobby's top menu: jewels, shop, sound, credits, quests, sharing,
// settings, leaderboard and the customer-service mail for paying or advert-watching players.
class UITopMenu : public MonoSingleton<UITopMenu> {
 public:
  static constexpr int kMailRewardAdCount = 30;

  engine::Ref<engine::Toggle> toggleSound;
  engine::Ref<engine::GameObject> effDecreaseJewel;
  engine::Ref<engine::GameObject> objGoogleRank;
  engine::Ref<engine::GameObject> objJewelTimeBonus;
  engine::Ref<JewelUpdate> jewelUpdate;
  engine::Ref<UITileSelector> uiTileSelector;
  engine::Ref<engine::GameObject> objVIPMail;
  engine::Ref<engine::GameObject> ImageJewelPlusForShop;
  // Hands the mail link to the system; the desktop's mail program unless replaced.
  std::shared_ptr<UrlOpener> mailOpener;

  void ShowDecreaseJewelEffect();
  void OnPressButtonJewelShop();
  void OnPressButtonSoundOnOff(bool changed);
  void OnPressButtonCredits();
  void OnPressButtonRank();
  void OnPressButtonDailyQuest();
  void OnPressButtonShareWithFriends();
  void OnPressButtonSettings();
  void OnPressVIPMail();
  // "mailto:" link to `mailbox` with the support subject and the device's details;
  // empty when the mailbox is not a plain address.
  static std::string SupportMailLink(const std::string& mailbox);

 protected:
  // Each time it shows: sound switch, the mail button, the hidden effect.
  void OnEnable() override;

 private:
  engine::Routine PlayEffectDecreaseJewel();
};
