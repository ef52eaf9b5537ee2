/*
 * Gives the analytics enumerations their text names and rewrites such names into the wording an
 * event carries. Each NameOf overload hands its own table to Lookup, which takes the enumerator's
 * value as the position, so the tables here and the enumerations in the header must keep the same
 * order. GetLogTypeString works on the text alone.
 */
#include "data/app_event_enums.h"

#include <algorithm>
#include <cstddef>

namespace {

template <class Enum, std::size_t N>
std::string_view Lookup(const std::string_view (&names)[N], Enum value) {
  // A negative value turns into a huge unsigned number here, so the single bound check below
  // catches it too; a value outside the table gives an empty view.
  const auto i = static_cast<std::size_t>(value);
  return i < N ? names[i] : std::string_view();
}

constexpr std::string_view kAdRewardReachedStep[] = {"Popup_Opened", "Clicked_ADWatching_Button", "Completed"};
constexpr std::string_view kInterstitialADPlcacement[] = {"GameResult"};
constexpr std::string_view kAdPlacement[] = {
    "Continue",    "Song_Unlock", "Tile_Unlock",           "Free_Jewel", "Free_Jewel_Lobby", "Result_Double_Jewel",
    "Daily_Bonus", "Daily_Quest", "Kor_Thanks_Giving_Day", "ETC"};
constexpr std::string_view kEarnedBy[] = {"Purchased_with_Real_Money",
                                          "Game_Reward",
                                          "Game_Reward_WatchAD",
                                          "Reward_AD",
                                          "Daily_Bonus",
                                          "Daily_Quest",
                                          "Daily_Quest_All_Complete",
                                          "Daily_Quest_All_Complete_By_AD",
                                          "Tile_Package",
                                          "Music_Package",
                                          "Jewel_Package",
                                          "Jewel_Shop_Touch_Cat",
                                          "ETC"};
constexpr std::string_view kCategory[] = {"Continue", "Unlock_Song", "Unlock_Tile", "EndlessMode", "ETC"};
// The last entry is spelt NULL though its enumerator is Null; GetLogTypeString compares with
// exactly this spelling.
constexpr std::string_view kNeededJewelsForWhat[] = {"Continue", "Unlock_Song", "Unlock_Tile", "EndlessMode", "NULL"};

}  // namespace

std::string_view AppEventEnums::NameOf(AdRewardReachedStep value) { return Lookup(kAdRewardReachedStep, value); }
std::string_view AppEventEnums::NameOf(InterstitialADPlcacement value) {
  return Lookup(kInterstitialADPlcacement, value);
}
std::string_view AppEventEnums::NameOf(AdPlacement value) { return Lookup(kAdPlacement, value); }
std::string_view AppEventEnums::NameOf(EarnedBy value) { return Lookup(kEarnedBy, value); }
std::string_view AppEventEnums::NameOf(Category value) { return Lookup(kCategory, value); }
std::string_view AppEventEnums::NameOf(NeededJewelsForWhat value) { return Lookup(kNeededJewelsForWhat, value); }

namespace {

// Left to right, never into what it put in.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string replaced;
  std::size_t at = 0;
  // `from` must not be empty, or `at` would never move on. The search resumes behind the match, so
  // matches that share a space count once: "a x x b" with " x " to ":" gives "a:x b".
  for (std::size_t found = text.find(from); found != std::string_view::npos; found = text.find(from, at)) {
    replaced.append(text.substr(at, found - at)).append(to);
    at = found + from.size();
  }
  return replaced.append(text.substr(at));
}

}  // namespace

std::string AppEventEnums::GetLogTypeString(std::string_view enumString) {
  if (enumString == "NULL") return "N/A";
  std::string text(enumString);
  std::replace(text.begin(), text.end(), '_', ' ');
  // The underscores must be spaces by now, since the patterns are written with spaces: "2_x_1"
  // becomes "2 x 1" and then "2:1".
  return ReplaceAll(ReplaceAll(ReplaceAll(text, " x ", ":"), " y ", "-"), " z ", "+");
}
