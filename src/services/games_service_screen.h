#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

// The desktop games service's own screen, the leaderboard or the achievements,
// filled from the game's database. Like a phone's service screen it lies over
// the game, outside the game's popup stack; the cross or the back key closes it.
class GamesServiceScreen : public engine::Component {
 public:
  enum class Page { Leaderboard, Achievements };
  static constexpr int kRows = 10;

  // One name and one value label per row, top first.
  std::vector<engine::Ref<engine::Text>> listTextName;
  std::vector<engine::Ref<engine::Text>> listTextValue;
  engine::Ref<engine::Text> TextTitle;
  engine::Ref<engine::Text> TextEmpty;

  // Shows the page, in place of a screen already showing.
  static GamesServiceScreen* Show(Page page);
  // The screen showing, or null.
  static GamesServiceScreen* Showing();
  // Closes it with the click; false when none shows.
  static bool CloseShowing();

  static void RegisterTemplate();

 private:
  void Fill(Page page);
  void ShowLeaderboard();
  void ShowAchievements();
  void SetRow(int row, const std::string& name, const std::string& value, bool highlight);
};
