/*
 * Keeps the player's jewel balance, skin, VIP state and first-run flags in memory and in the
 * stored preferences. Start fills the members from the store, applies the sound settings and reads
 * the reward amounts from the option sheet. Later jewel changes go through DecreaseJewel or
 * AddJewels, which store the new balance before listeners are told. The balance to show is
 * announced separately by TellShownJewels, which stays silent while it is held.
 */
#include "data/player_data_manager.h"

#include <sodium.h>

#include <charconv>
#include <limits>

#include "data/data_sheet.h"
#include "data/global_setting.h"
#include "data/player_options.h"
#include "data/song_data.h"
#include "data/utils.h"
#include "engine/audio/sound_manager.h"
#include "engine/base/log.h"
#include "engine/runtime/services.h"

namespace {

// A decimal reward amount; 0 when the text is not one.
std::int32_t ParseAmount(const std::map<std::string, std::string>& options, const std::string& key) {
  auto it = options.find(key);
  if (it == options.end()) {
    engine::Debug::LogError("DataSheet.json has no option " + key + "; it is 0");
    return 0;
  }
  const std::string& text = it->second;
  std::int32_t value = 0;
  // from_chars takes no leading space or plus sign and reports overflow in `ec`; the end check
  // refuses leftovers, so "20x" gives 0 and not 20.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 0) {
    engine::Debug::LogError("DataSheet.json option " + key + " = \"" + text + "\" is not an amount; it is 0");
    return 0;
  }
  return value;
}

// 128 random bits as hex: unique to this install.
std::string NewDeviceIdentifier() {
  unsigned char bytes[16];
  if (sodium_init() < 0) engine::Debug::LogError("libsodium did not start");
  randombytes_buf(bytes, sizeof bytes);
  // Two digits a byte and the terminating zero: 33 characters for 16 bytes.
  char hex[sizeof bytes * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
  return hex;
}

}  // namespace

void PlayerDataManager::Start() {
  JewelCount = PrefKeys::JewelCount.Get();
  TellShownJewels();
  TileIndex = PrefKeys::TileIndex.Get();
  engine::Debug::Log("saved TileIndex : " + std::to_string(TileIndex.Get()));
  // Skin numbers moved up by one once; a new device therefore starts on skin 2.
  if (PrefKeys::ConvertedTileIndex.Get() == 0) {
    // The stored flag keeps later starts from adding one again: a saved 3 becomes 4 on one start
    // only.
    PrefKeys::ConvertedTileIndex.Set(1);
    TileIndex = TileIndex + 1;
    PrefKeys::TileIndex.Set(TileIndex);
  }
  VIP = PrefKeys::VIP.Get();
  // Sound is on at every start, whatever the switch stored, at the player's volumes.
  IsOnSoundEffect = true;
  if (engine::Services::sound) {
    engine::Services::sound->SetEffectsMuted(false);
    engine::Services::sound->SetNotesMuted(false);
  }
  PlayerOptions::ApplyVolumes();
  TotalPlayCount = PrefKeys::PlayCount.Get();
  // Both members are read before MarkFirstPlay stores 0, so this run still counts as the first and
  // the next start does not.
  IsFirstPlayer = IsFirstSession = PrefKeys::FirstPlay.Get() == 1;
  MarkFirstPlay();
  isUnlockAfterDay1 = PrefKeys::IsUnlockAfterDay1.Get();
  const std::string& version = GlobalSetting::ConfigData.AppVersion;
  // Any difference counts, so going back to an older version shows the badge too.
  if (PrefKeys::LastPlayedVersion.Get() != version) {
    ShowNewBadge = true;
    PrefKeys::LastPlayedVersion.Set(version);
  }
  if (!isUnlockAfterDay1 && Utils::DaysSinceInstall() > 0) {
    isUnlockAfterDay1 = true;
    PrefKeys::IsUnlockAfterDay1.Set(true);
  }
  LoadDataSheetOption();
}

bool PlayerDataManager::DecreaseJewel(int decJewel, AppEventEnums::Category category) {
  if (decJewel < 0) {
    engine::Debug::LogError("DecreaseJewel of " + std::to_string(decJewel) + " refused");
    return false;
  }
  // Spending the whole balance is allowed: 50 of 50 leaves 0. A refusal here changes nothing and
  // emits nothing.
  if (JewelCount < decJewel) return false;
  const std::int32_t before = JewelCount;
  JewelCount = JewelCount - decJewel;
  PrefKeys::JewelCount.Set(JewelCount);
  jewelsConsumed.Emit(category, decJewel, before);
  TellShownJewels();
  return true;
}

void PlayerDataManager::IncreaseJewel(int incJewel, AppEventEnums::EarnedBy earnedBy) {
  const std::int32_t before = JewelCount;
  if (!AddJewels(incJewel)) return;
  jewelsEarned.Emit(earnedBy, incJewel, before);
}

// Adds without emitting jewelsEarned; the shown balance is still told unless it is held.
void PlayerDataManager::IncreaseJewelTemp(int incJewel) { AddJewels(incJewel); }

bool PlayerDataManager::AddJewels(int incJewel) {
  if (incJewel < 0) {
    engine::Debug::LogError("IncreaseJewel of " + std::to_string(incJewel) + " refused");
    return false;
  }
  // Added in 64 bits, since the sum can pass the 32-bit range: 2147483600 + 100 is capped at
  // 2147483647 instead of overflowing.
  const std::int64_t sum = static_cast<std::int64_t>(JewelCount) + incJewel;
  JewelCount = static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
  PrefKeys::JewelCount.Set(JewelCount);
  TellShownJewels();
  return true;
}

void PlayerDataManager::ReleaseShownJewels() {
  // Cleared first, or TellShownJewels would stay silent. Several changes made during the hold
  // arrive as one, with the current balance.
  shownJewelsHeld_ = false;
  TellShownJewels();
}

void PlayerDataManager::TellShownJewels() {
  if (!shownJewelsHeld_) shownJewelsChanged.Emit(JewelCount.Get());
}

void PlayerDataManager::SetTileIndex(int index) {
  TileIndex = index;
  PrefKeys::TileIndex.Set(index);
}

void PlayerDataManager::CheckInterstitalAD() {
  if (showShieldedInterstitial) showShieldedInterstitial();
}

void PlayerDataManager::SetPlayCount() { PrefKeys::PlayCount.Set(TotalPlayCount); }

std::string PlayerDataManager::GetDeviceID() {
  if (!deviceID.empty()) return deviceID;
  deviceID = PrefKeys::Device.Get();
  if (deviceID.empty()) {
    deviceID = NewDeviceIdentifier();
    PrefKeys::Device.Set(deviceID);
  }
  return deviceID;
}

void PlayerDataManager::SetOptionSoundOnOff() { PrefKeys::SoundEffect.Set(IsOnSoundEffect); }

void PlayerDataManager::SetVIP() {
  PrefKeys::VIP.Set(true);
  VIP = true;
  SongData::Inst()->SetAllUnlockExceptStepOpen();
}

void PlayerDataManager::LoadDataSheetOption() {
  dicOptions.clear();
  // The temporary sheet lives until the loop ends, because the loop binds directly to its member.
  // A repeated key would keep its later row here.
  for (const DataSheetData& row : DataSheet::Load().dataArray) dicOptions[row.key] = row.variable;
  dailyBonusRewardJewelCounts[0] = ParseAmount(dicOptions, "DAILY_BONUS_REWARD_FREE_JEWEL_COUNT");
  dailyBonusRewardJewelCounts[1] = ParseAmount(dicOptions, "DAILY_BONUS_REWARD_AD_JEWEL_COUNT_1");
  dailyQuestAllClearRewardJewelCount = ParseAmount(dicOptions, "DAILY_QUEST_ALL_CLEAR_REWARD_JEWEL_COUNT");
}

void PlayerDataManager::MarkFirstPlay() {
  if (IsFirstPlayer) PrefKeys::FirstPlay.Set(0);
}
