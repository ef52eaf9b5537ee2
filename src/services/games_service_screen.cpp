/*
 * Builds the games service's screen from a template and fills it with one page of stored data.
 * Show removes a screen already open, instantiates the template, whose builder creates the empty
 * labels, and then has Fill write the texts. No pointer to the open screen is kept: Showing looks
 * it up on the shell layer each time, and closing goes through that lookup too. The data is read
 * once per Show, so a score reported later appears when the page is shown again.
 */
#include "services/games_service_screen.h"

#include <algorithm>

#include "data/localizing_string_manager.h"
#include "engine/base/settings.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "services/games_service_store.h"
#include "services/gpgs_manager.h"
#include "services/service_card.h"
#include "services/text_check.h"
#include "ui/front_layers.h"
#include "ui/sound_sfx.h"
#include "ui/string_format.h"
#include "ui/ui_layout.h"

namespace {

constexpr const char* kTemplate = "GamesServiceScreen";
constexpr engine::Vec2 kPanel{620, 900};
constexpr float kRowHeight = 60;
// Rows run downwards from here: row 0 sits at 260 and row 9 at 260 - 9 * 60 = -280, inside a panel
// that reaches 450 either way from its centre.
constexpr float kFirstRowY = 260;

std::string Lang(const std::string& key) { return LocalizingStringManager::Inst()->GetLangValue(key); }

engine::GameObject* Layer() { return FrontLayers::Inst()->Get(FrontLayers::Layer::Shell); }

void BuildScreen(engine::GameObject& root) {
  auto* screen = root.AddComponent<GamesServiceScreen>();
  UILayout::Blocker(root, "Blocker");
  engine::GameObject* card =
      UILayout::Place(root, "Card", {0, 0}, {engine::kCanvasWidth, engine::kCanvasHeight});
  // The close action captures nothing: it closes whichever screen is showing when it is pressed.
  engine::GameObject* panel = BuildServiceCard(*card, kPanel, "", [] { GamesServiceScreen::CloseShowing(); });
  screen->TextTitle = panel->Find("Title")->GetComponent<engine::Text>();
  for (int i = 0; i < GamesServiceScreen::kRows; ++i) {
    const float y = kFirstRowY - static_cast<float>(i) * kRowHeight;
    engine::Text* name = UILayout::Label(*panel, "Name" + std::to_string(i), {-70, y}, {400, kRowHeight}, 30, "");
    name->align = engine::TextAlign::Left;
    engine::Text* value = UILayout::Label(*panel, "Value" + std::to_string(i), {190, y}, {180, kRowHeight}, 30, "");
    value->align = engine::TextAlign::Right;
    // Both lists grow together in row order, because SetRow uses one index for the two.
    screen->listTextName.emplace_back(name);
    screen->listTextValue.emplace_back(value);
  }
  screen->TextEmpty = UILayout::Label(*panel, "Empty", {0, 0}, {kPanel.x - 100, 200}, 32, "", UIArt::TextSoft);
}

}  // namespace

GamesServiceScreen* GamesServiceScreen::Showing() {
  engine::GameObject* layer = Layer();
  // The search goes by name, so it relies on the instance carrying the template's name.
  engine::GameObject* shown = layer ? layer->Find(kTemplate) : nullptr;
  return shown ? shown->GetComponent<GamesServiceScreen>() : nullptr;
}

GamesServiceScreen* GamesServiceScreen::Show(Page page) {
  // Removed immediately, not later, so that the old object is gone before one of the same name
  // joins the layer; otherwise Showing could still find the old one.
  if (GamesServiceScreen* old = Showing()) engine::World::Current().DestroyImmediate(old->gameObject());
  engine::GameObject* made = engine::Templates::Instantiate(kTemplate, Layer());
  GamesServiceScreen* screen = made ? made->GetComponent<GamesServiceScreen>() : nullptr;
  if (screen) screen->Fill(page);
  return screen;
}

bool GamesServiceScreen::CloseShowing() {
  GamesServiceScreen* screen = Showing();
  // Without a screen there is no click sound either, and the false lets the back key go on to
  // other handlers.
  if (!screen) return false;
  engine::World::Current().DestroyImmediate(screen->gameObject());
  SoundSFX::Play(SFXIndex::Click);
  return true;
}

void GamesServiceScreen::RegisterTemplate() { engine::Templates::Register(kTemplate, BuildScreen); }

void GamesServiceScreen::Fill(Page page) {
  // A page writes just the rows it has entries for, so all ten are blanked first.
  for (int i = 0; i < kRows; ++i) SetRow(i, "", "", false);
  if (page == Page::Achievements) {
    ShowAchievements();
  } else {
    ShowLeaderboard();
  }
}

void GamesServiceScreen::ShowLeaderboard() {
  if (TextTitle) TextTitle->text = Lang("GAMES_LEADERBOARD_TITLE");
  const std::string me = GPGSManager::Inst()->GetUserName();
  const auto entries = GamesServiceStore::Leaderboard(engine::Settings::GetString("services.leaderboardId"));
  // With 14 entries 10 are shown, with 3 only 3; the best come first, so the lowest scores are the
  // ones left out.
  const int shown = std::min<int>(kRows, static_cast<int>(entries.size()));
  for (int i = 0; i < shown; ++i) {
    const auto& entry = entries[static_cast<std::size_t>(i)];
    // The rank is the position in the list, so two equal scores still get different numbers. The
    // player's own row is recognised by name alone.
    SetRow(i, std::to_string(i + 1) + "  " + entry.player, StringFormat::Format("{0:#,0}", entry.score),
           entry.player == me);
  }
  if (TextEmpty) TextEmpty->text = entries.empty() ? Lang("GAMES_LEADERBOARD_EMPTY") : "";
}

void GamesServiceScreen::ShowAchievements() {
  if (TextTitle) TextTitle->text = Lang("GAMES_ACHIEVEMENTS_TITLE");
  const auto achievements = GamesServiceStore::Achievements();
  const int shown = std::min<int>(kRows, static_cast<int>(achievements.size()));
  for (int i = 0; i < shown; ++i) {
    const auto& achievement = achievements[static_cast<std::size_t>(i)];
    // The label shows a localized text looked up by a key made from the id, not the id itself.
    SetRow(i, Lang(FamilyKey("ACHIEVEMENT_", achievement.id)),
           Lang(achievement.completed ? "GAMES_ACHIEVEMENT_DONE" : "GAMES_ACHIEVEMENT_LOCKED"), achievement.completed);
  }
  if (TextEmpty) TextEmpty->text = achievements.empty() ? Lang("GAMES_ACHIEVEMENTS_EMPTY") : "";
}

// The row must lie in 0 to kRows - 1: the lists are indexed without a check. A label that no
// longer exists is skipped. The comma joins text and colour into one statement, so both depend on
// the null test.
void GamesServiceScreen::SetRow(int row, const std::string& name, const std::string& value, bool highlight) {
  const auto index = static_cast<std::size_t>(row);
  const engine::Color color = highlight ? UIArt::Accent : UIArt::TextLight;
  if (engine::Text* label = listTextName[index].Get()) label->text = name, label->color = color;
  if (engine::Text* label = listTextValue[index].Get()) label->text = value, label->color = color;
}
