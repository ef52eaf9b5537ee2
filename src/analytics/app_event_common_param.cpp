/*
 * Gives each ParamType the key under which it is reported, using the enum's value as an index into
 * a table of names.
 */
#include "analytics/app_event_common_param.h"

#include <cstddef>

namespace {

// The order must follow the enum: two swapped names would still compile and send values under the
// wrong keys.
constexpr std::string_view kNames[] = {
    "PLATFORM",
    "OS_VERSION",
    "DEVICE_MODEL",
    "SCREEN_RESOLUTION",
    "VERSION_MOBILE_CLIENT",
    "IS_PUSH_ALLOWED",
    "PLAYER_ID",
    "PLAYER_TOTAL_PLAY_COUNT",
    "PLAYER_TOTAL_REWARD_AD_COUNT",
    "PLAYER_JEWEL_BALANCE_BEFORE_EVENT",
    "PLAYER_JEWEL_BALANCE_AFTER_EVENT",
    "PLAYER_DAYS_SINCE_INSTALL",
    "PLAYER_HOURS_SINCE_LAST_SESSION_END",
    "PLAYER_DAYS_SINCE_LAST_SESSION_END",
    "DID_PLAYER_EVER_WATCH_REWARD_AD",
    "DID_PLAYER_EVER_PAY",
    "IS_FIRST_SESSION",
    "SESSION_TIME_IN_SECONDS",
    "SESSION_TIME_IN_MINUTES",
    "SESSION_COUNT_PLAY",
    "ORIENTATION",
    "NEEDED_JEWELS_FOR_WHAT",
    "WHERE",
    "IS_SOUND_ON",
    "TILE",
    "FAVORITE_SONG_TITLE",
    "COUNT_UNLOCKED_SONGS",
    "PLAY_COUNT_THIS_SONG_BEFORE",
    "COUNT_UNLOCKED_TILES",
};
// Catches a name that is missing or left over, but not one in the wrong place.
static_assert(std::size(kNames) == static_cast<std::size_t>(AppEventCommonParam::ParamType::Max));

}  // namespace

std::string_view AppEventCommonParam::Name(ParamType type) {
  // Max equals the table's size, so it falls outside the range and gives an empty name, as does
  // anything above it.
  const auto i = static_cast<std::size_t>(type);
  return i < std::size(kNames) ? kNames[i] : std::string_view();
}
