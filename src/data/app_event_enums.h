#pragma once
#include <string>
#include <string_view>

// The analytics enumerations that the whole game passes to AppEventManager,
// which carries them as its own (AppEventManager::EarnedBy and so on).
struct AppEventEnums {
  enum class InitialLaunchFunnelSteps {
    _01AppLaunched = 0,
    _02FirstGameScreenIsDisplayed = 1,
    _03FirstTimeTouched = 2,
    _04EnteredFirstGamePlayScreen = 3,
    _05TouchedStartTile = 4,
    _06FirstPlayFinished = 5,
    _07BackToLobby = 6,
    _08FirstTimeUnlockSong = 7,
    _97InterstitialPlayed = 8,
    _98GameStarted = 9,
    _99GameEnded = 10,
  };
  enum class AdRewardReachedStep { Popup_Opened = 0, Clicked_ADWatching_Button = 1, Completed = 2 };
  enum class InterstitialADPlcacement { GameResult = 0 };
  enum class AdPlacement {
    Continue = 0,
    Song_Unlock = 1,
    Tile_Unlock = 2,
    Free_Jewel = 3,
    Free_Jewel_Lobby = 4,
    Result_Double_Jewel = 5,
    Daily_Bonus = 6,
    Daily_Quest = 7,
    Kor_Thanks_Giving_Day = 8,
    ETC = 9,
  };
  enum class EarnedBy {
    Purchased_with_Real_Money = 0,
    Game_Reward = 1,
    Game_Reward_WatchAD = 2,
    Reward_AD = 3,
    Daily_Bonus = 4,
    Daily_Quest = 5,
    Daily_Quest_All_Complete = 6,
    Daily_Quest_All_Complete_By_AD = 7,
    Tile_Package = 8,
    Music_Package = 9,
    Jewel_Package = 10,
    Jewel_Shop_Touch_Cat = 11,
    ETC = 12,
  };
  enum class Category { Continue = 0, Unlock_Song = 1, Unlock_Tile = 2, EndlessMode = 3, ETC = 4 };
  // Null is the value named "NULL" (a reserved word here).
  enum class NeededJewelsForWhat { Continue = 0, Unlock_Song = 1, Unlock_Tile = 2, EndlessMode = 3, Null = 4 };

  // The enumeration names as written above ("Free_Jewel"; "NULL" for Null).
  static std::string_view NameOf(AdRewardReachedStep value);
  static std::string_view NameOf(InterstitialADPlcacement value);
  static std::string_view NameOf(AdPlacement value);
  static std::string_view NameOf(EarnedBy value);
  static std::string_view NameOf(Category value);
  static std::string_view NameOf(NeededJewelsForWhat value);
  // How a name reads in an event: "NULL" reads "N/A"; otherwise "_" reads " ", then
  // " x " ":", " y " "-", " z " "+".
  static std::string GetLogTypeString(std::string_view enumString);
};
