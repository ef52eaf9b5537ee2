#pragma once
#include "data/pref_key.h"

// Every key the game stores, with its store, its kind and its default while
// absent. The owners' KEY_ constants name these keys.
struct PrefKeys {
  using Form = BoolPref::Form;
  static constexpr PrefStore Plain = PrefStore::Plain;
  static constexpr PrefStore Protected = PrefStore::Protected;

  // Player data.
  static constexpr IntPref JewelCount{"JewelCount", Protected, 25};
  static constexpr IntPref TileIndex{"TileIndex", Protected, 1};
  static constexpr IntPref ConvertedTileIndex{"ConvertedTileIndex", Plain, 0};
  static constexpr BoolPref SoundEffect{"SoundEffect", Form::Integer01, false};
  static constexpr IntPref FirstPlay{"FirstPlay", Protected, 1};
  static constexpr IntPref PlayCount{"PlayCount", Protected, 0};
  static constexpr BoolPref IsTutorialShown{"IsTutorialShown", Form::Integer01, false};
  static constexpr BoolPref IsUnlockAfterDay1{"IsUnlockAfterDay1", Form::Integer01, false};
  static constexpr BoolPref VIP{"VIP", Form::Boolean, false};
  static constexpr TextPref Device{"Device", Plain, ""};
  static constexpr TextPref LastPlayedVersion{"LastPlayedVersion", Plain, ""};

  // Daily rewards and quests.
  static constexpr DatePref LastDailyBonus{"LastDailyBonus"};
  static constexpr IntPref RemainDailyBonus{"RemainDailyBonus", Protected, 2};
  static constexpr DatePref LastDailyQuestDate{"LastDailyQuestDate"};
  static constexpr TextPref DailyQuestProgress{"DailyQuestProgress", Protected, ""};
  static constexpr DatePref LastRecvFreeJewel{"LastRecvFreeJewel"};
  static constexpr DatePref LastJewelShopBonus{"LastJewelShopBonus"};

  // Catalogues: one element per song or skin, in number order.
  static constexpr IntArrayPref ListHighestScore{"ListHighestScore"};
  static constexpr IntArrayPref ListTier{"ListTier"};
  static constexpr BoolArrayPref ListLock{"ListLock"};
  static constexpr IntArrayPref ListPlayCount{"ListPlayCount"};
  static constexpr BoolArrayPref ListLike{"ListLike"};
  static constexpr IntArrayPref TileLock{"TileLock"};        // absent: one -1 per sheet row
  static constexpr IntArrayPref TileAdCount{"TileAdCount"};  // absent: one -1 per sheet row

  // Lobby, start-up and consent.
  static constexpr TextPref PrevAppVersion{"PrevAppVersion", Plain, ""};
  static constexpr IntPref PrevSongCount{"PrevSongCount", Plain, 0};
  static constexpr IntPref LastPlayedSong{"LastPlayedSong", Plain, 0};  // the song number; 0 before any round
  static constexpr IntPref SongSort{"SongSort", Plain, 0};  // the song lists' order (lobby/song_finder.h)
  static constexpr IntPref GDPRNotice{"GDPRNotice", Protected, 0};
  static constexpr IntPref FirstGoogleLogin{"FirstGoogleLogin", Plain, 0};
  static constexpr IntPref WDate{"WDate", Protected, 0};
  static constexpr IntPref PPAgree{"PPAgree", Protected, 0};
  static constexpr IntPref YinSi{"YinSi", Plain, 0};

  // Purchases.
  static constexpr BoolPref AdFree{"AdFree", Form::Boolean, false};
  static constexpr BoolPref BuyPackageTile{"BuyPackageTile", Form::Boolean, false};
  static constexpr BoolPref BuyPackageMusic{"BuyPackageMusic", Form::Boolean, false};
  static constexpr BoolPref BuyPackageJewel{"BuyPackageJewel", Form::Boolean, false};

  // Analytics.
  static constexpr BoolPref DidPlayerEverWatchRewardAd{"DidPlayerEverWatchRewardAd", Form::Integer01, false};
  static constexpr IntPref PlayerTotalRewardAdCount{"PlayerTotalRewardAdCount", Protected, 0};
  static constexpr BoolPref DidPlayerEverPay{"DidPlayerEverPay", Form::Integer01, false};
  static constexpr IntPref UnlockedSongsCount{"UnlockedSongsCount", Protected, 0};
  static constexpr IntArrayPref PlayCountPerSong{"PlayCountPerSong"};

  // The desktop window: "x y width height fullscreen", as it was when the game closed.
  static constexpr TextPref WindowPlacement{"WindowPlacement", Plain, ""};
  // The settings screen's choices; absent until the player chooses (see PlayerOptions).
  static constexpr IntPref NotesVolume{"NotesVolume", Plain, 100};      // percent
  static constexpr IntPref EffectsVolume{"EffectsVolume", Plain, 100};  // percent
  static constexpr TextPref Language{"Language", Plain, ""};
  static constexpr TextPref LaneKeys{"LaneKeys", Plain, ""};  // four key names, one per line

  // The platform's rating dialog.
  static constexpr IntPref RateIt{"rate_it", Plain, 0};
};
