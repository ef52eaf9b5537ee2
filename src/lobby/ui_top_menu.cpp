/*
 * Runs the lobby's top bar: the sound switch, the buttons that open popups, the shop and the
 * leaderboard, the jewel effect and the support mail. OnEnable brings the switch and the optional
 * buttons in line with the player data and settings each time the menu appears. SupportMailLink
 * serves both the visibility check there and the press in OnPressVIPMail, so both judge the
 * mailbox by the same rule.
 */
#include "lobby/ui_top_menu.h"

#include <sys/utsname.h>

#include <algorithm>

#include "adverts/irv_manager.h"
#include "adverts/sdl_url_opener.h"
#include "analytics/app_event_manager.h"
#include "data/app_event_temp_box.h"
#include "data/global_setting.h"
#include "data/localizing_string_manager.h"
#include "data/player_data_manager.h"
#include "data/pref_keys.h"
#include "data/utils.h"
#include "engine/base/log.h"
#include "engine/base/settings.h"
#include "engine/runtime/services.h"
#include "services/gpgs_manager.h"
#include "shop/jewel_shop.h"
#include "ui/popup_manager.h"
#include "ui/sound_sfx.h"
#include "ui/string_format.h"
#include "ui/ui_manager.h"

namespace {

// The leaderboard button belongs to the phone's games service.
constexpr bool kRunsOnAndroid = false;

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// One address and nothing a link could read as more fields or headers.
bool IsPlainMailbox(const std::string& mailbox) {
  const auto at = std::count(mailbox.begin(), mailbox.end(), '@');
  // The unsigned char matters: bytes above 0x7f would be negative in a signed char, while here
  // they fail the upper bound. The lower bound refuses spaces and control characters, line breaks
  // among them.
  const bool plain = std::all_of(mailbox.begin(), mailbox.end(), [](unsigned char c) {
    return c > ' ' && c < 0x7f && c != '?' && c != '&' && c != '#' && c != '%' && c != ',' && c != '/';
  });
  // The count is tested first, so front and back are never called on an empty string, which has no
  // '@'. "a@b" passes, "@b" and "a@" do not.
  return at == 1 && plain && mailbox.front() != '@' && mailbox.back() != '@';
}

}  // namespace

void UITopMenu::OnEnable() {
  // Without notify, as a stored state being shown is not a press and should neither click nor set
  // the option again.
  if (engine::Toggle* sound = toggleSound.Get()) sound->SetIsOnWithoutNotify(PlayerDataManager::Inst()->IsOnSoundEffect);
  Show(effDecreaseJewel, false);
  if (!kRunsOnAndroid) Show(objGoogleRank, false);
  const bool paid = PrefKeys::DidPlayerEverPay.Get();
  // Without a support mailbox set the button would open nothing.
  const bool mailbox = !SupportMailLink(engine::Settings::GetString("services.supportMail")).empty();
  // The mail button needs a usable mailbox, and also a player who has paid or has reached
  // kMailRewardAdCount in rewarded ads.
  Show(objVIPMail, mailbox && (paid || AppEventManager::Inst()->m_TempBox.RewardAdCount >= kMailRewardAdCount));
}

void UITopMenu::ShowDecreaseJewelEffect() { StartRoutine(PlayEffectDecreaseJewel()); }

engine::Routine UITopMenu::PlayEffectDecreaseJewel() {
  Show(effDecreaseJewel, true);
  // The routine gives control back here and resumes a second later to hide the effect, so the
  // caller does not wait.
  co_await engine::Seconds{1.0f};
  Show(effDecreaseJewel, false);
}

void UITopMenu::OnPressButtonJewelShop() {
  SoundSFX::Play(SFXIndex::Click);
  // When this returns true the offline popup has taken the shop's place, and the category is left
  // as it was.
  if (IRVManager::Inst()->OpenOfflinePopupIfOffline()) return;
  AppEventManager::Inst()->m_TempBox.jewelCategory = AppEventManager::NeededJewelsForWhat::Null;
  JewelShop::Open();
}

void UITopMenu::OnPressButtonSoundOnOff(bool changed) {
  // Comes before the mute below, so that switching the sound off still starts its click while
  // effects are on.
  SoundSFX::Play(SFXIndex::Click);
  PlayerDataManager* player = PlayerDataManager::Inst();
  player->IsOnSoundEffect = changed;
  // Off is silence: the piano's notes as well as the effects.
  if (engine::Services::sound) {
    engine::Services::sound->SetEffectsMuted(!changed);
    engine::Services::sound->SetNotesMuted(!changed);
  }
  player->SetOptionSoundOnOff();
}

void UITopMenu::OnPressButtonSettings() {
  SoundSFX::Play(SFXIndex::Click);
  PopupManager::Inst()->Open(PopupType::PopupSettings);
}

void UITopMenu::OnPressButtonCredits() {
  SoundSFX::Play(SFXIndex::Click);
  PopupManager::Inst()->Open(PopupType::PopupCredit);
}

void UITopMenu::OnPressButtonRank() {
  SoundSFX::Play(SFXIndex::Click);
  GPGSManager::Inst()->ShowLeaderBoard();
}

void UITopMenu::OnPressButtonDailyQuest() {
  SoundSFX::Play(SFXIndex::Click);
  PopupManager::Inst()->Open(PopupType::PopupDailyQuest);
}

void UITopMenu::OnPressButtonShareWithFriends() {
  SoundSFX::Play(SFXIndex::Click);
  PopupManager::Inst()->Open(PopupType::PopupShareWithFriends, [] { UIManager::Inst()->OnShareWithFriends(); });
}

std::string UITopMenu::SupportMailLink(const std::string& mailbox) {
  if (!IsPlainMailbox(mailbox)) return {};
  utsname system{};
  std::string model = "unknown", os = "unknown";
  // If the system call fails the mail still goes out, with "unknown" for model and system.
  if (::uname(&system) == 0) {
    model = system.machine;
    os = std::string(system.sysname) + " " + system.release;
  }
  auto* strings = LocalizingStringManager::Inst();
  const std::string body =
      StringFormat::Format("{0}%0D%0A%0D%0ADevice Model : {1}%0D%0ADevice OS : {2}%0D%0AGame Version : {3}%0D%0A",
                           strings->GetLangValue("CS_DESCRIPTION"), model, os, GlobalSetting::ConfigData.AppVersion);
  // The mailbox goes in unescaped, which relies on the check at the top having refused characters
  // such as '?' and '&' that would start new link fields.
  return "mailto:" + mailbox + "?subject=" + Utils::EscapeURLFunction(strings->GetLangValue("CS_TITLE")) +
         "&body=" + body;
}

void UITopMenu::OnPressVIPMail() {
  const std::string mailbox = engine::Settings::GetString("services.supportMail");
  const std::string link = SupportMailLink(mailbox);
  if (link.empty()) {
    engine::Debug::LogWarning("services.supportMail is not a plain mail address: no mail link");
    return;
  }
  // Created at the first press and then kept; an opener that is already set is used instead.
  if (!mailOpener) mailOpener = std::make_shared<SdlUrlOpener>();
  mailOpener->OpenURL(link);
}
