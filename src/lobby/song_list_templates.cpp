/*
 * Builds the objects of the lobby's song lists: the rows, the message cards that go with them, the
 * tier icons, the first-play hint and the scrolling view around them. RegisterSongListTemplates
 * ties template names to builder functions, so it has to run before those names are instantiated.
 * The row builder wires ItemListMusic's fields and callbacks but leaves the song's own text blank.
 * BuildSongList makes the view and gives its scroller, list and preview the same content object.
 */
#include "lobby/song_list_templates.h"

#include "engine/core/templates.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/toggle.h"
#include "lobby/dynamic_scroll_rect.h"
#include "lobby/item_list_music.h"
#include "lobby/song_preview.h"
#include "lobby/song_row_hover.h"
#include "lobby/ui_list_music.h"
#include "ui/lobby_layout.h"
#include "ui/reward_layout.h"
#include "ui/ui_layout.h"

using engine::Color;
using engine::GameObject;
using engine::TextAlign;
using engine::Vec2;
using reward_layout::Call;

namespace {

// Shared by the song row, the trailers and the liked tab's grid, so that a change here keeps them
// in step.
constexpr Vec2 kRowSize{680, 150};

void BuildTierIcon(GameObject& root, UIArt::Kind kind) {
  auto* image = root.AddComponent<engine::Image>();
  image->sprite = UIArt::Inst()->Get(kind, {40, 40});
  // The icon lets touches through to the row, where a press or drag belongs.
  image->raycastTarget = false;
  image->preserveAspect = true;
}

// The button comes back with an empty caption and no action; the caller adds the listener and a
// text to the right of the icon. It spans x 168 to 340, which hides the play button's 218 to 322.
engine::Button* UnlockButton(GameObject& row, std::string name, UIArt::Kind icon) {
  // Over the play button, which waits beneath until the song opens.
  engine::Button* button = UILayout::Button(row, std::move(name), {254, 0}, {172, 106},
                                            UILayout::ButtonStyle::Primary, "", {});
  GameObject* o = button->gameObject();
  UILayout::Picture(*o, "Icon", {-52, 2}, {48, 48}, icon);
  return button;
}

void BuildRow(GameObject& root) {
  root.transform().size = kRowSize;
  // Added before the parts below, since their callbacks are bound to this component and their
  // objects are stored in its fields.
  auto* row = root.AddComponent<ItemListMusic>();
  root.AddComponent<SongRowHover>();
  LobbyLayout::Icon(root, "Card", {0, 0}, kRowSize, LobbyArt::Kind::RowCard)->raycastTarget = true;  // drags scroll

  row->textIndex = LobbyLayout::Label(root, "Index", {-305, 25}, {56, 40}, 30, "", TextAlign::Center, UIArt::TextSoft);
  row->musicTitle = LobbyLayout::Label(root, "Title", {-95, 32}, {330, 44}, 32, "", TextAlign::Left);
  row->musicComposer =
      LobbyLayout::Label(root, "Composer", {-95, -6}, {330, 32}, 22, "", TextAlign::Left, UIArt::TextSoft);
  // Both badges sit at the same spot, so they would overlap if shown together.
  row->NewBadge = LobbyLayout::Badge(root, "NewBadge", {112, 50}, "COMMON_NEW", Color::Hex(0xff5f86));
  row->HotBadge = LobbyLayout::Badge(root, "HotBadge", {112, 50}, "COMMON_HOT", Color::Hex(0xff8a3d));

  // Like: the grey heart, with the red one shown while on.
  GameObject* like = UILayout::Place(root, "ToggleLike", {-305, -32}, {52, 52});
  like->AddComponent<engine::Image>()->sprite = UIArt::Inst()->Get(UIArt::Kind::IconHeartEmpty, {52, 52});
  engine::Image* on = UILayout::Picture(*like, "On", {0, 0}, {52, 52}, UIArt::Kind::IconHeart);
  auto* toggle = like->AddComponent<engine::Toggle>();
  toggle->transition = engine::Selectable::Transition::Scale;
  // The toggle's graphic is the red heart, which lies over the grey one and covers it while the
  // toggle is on.
  toggle->SetGraphic(on);
  toggle->onValueChanged.AddListener(Call(*row, &ItemListMusic::OnPressToggleLike));
  row->ToggleLike = toggle;

  // Difficulty: five notes beside the tier, lit up to the song's mark.
  GameObject* difficulty = UILayout::Place(root, "Difficulty", {-35, -46}, {130, 26});
  for (std::size_t k = 0; k < row->difficultyNotes.size(); ++k) {
    // Five steps of 26 fill the 130 wide holder: the centres fall at -52, -26, 0, 26 and 52. The
    // object names count from 1, the array from 0.
    row->difficultyNotes[k] = UILayout::Picture(*difficulty, "Note" + std::to_string(k + 1),
                                                {-52 + 26.0f * static_cast<float>(k), 0}, {24, 24},
                                                UIArt::Kind::DifficultyNote);
  }
  row->Difficulty = difficulty;

  // Tier: a plate for stars or for crowns, and the icons laid out on it.
  const Vec2 tierAt{-185, -46};
  engine::Image* starPlate = UILayout::Picture(root, "StarBadge", tierAt, {128, 38}, UIArt::Kind::RoundedWhite);
  starPlate->color = Color::Hex(0xffffff, 0.08f);
  engine::Image* crownPlate = UILayout::Picture(root, "CrownBadge", tierAt, {148, 40}, UIArt::Kind::RoundedWhite);
  crownPlate->color = Color::Hex(0xffc65c, 0.22f);
  // The star plate starts visible and the crown plate hidden, as they share one centre.
  crownPlate->gameObject()->SetActive(false);
  row->StarBadge = starPlate->gameObject();
  row->CrownBadge = crownPlate->gameObject();
  GameObject* icons = UILayout::Place(root, "IconTier", tierAt, {132, 32});
  auto* grid = icons->AddComponent<engine::GridLayoutGroup>();
  // Three icons to a line. The holder starts empty; the TierStar and TierCrown templates
  // registered below make icons for it.
  grid->constraintCount = 3;
  grid->spacing = {4, 0};
  row->iconTier = icons;
  row->gridLayout = grid;

  engine::Button* play = LobbyLayout::AsButton(UILayout::Picture(root, "BtnPlay", {270, 0}, {104, 104}, UIArt::Kind::IconPlay),
                                               Call(*row, &ItemListMusic::OnPressButtonPlay));
  row->BtnPlay = play->gameObject();

  engine::Button* byJewel = UnlockButton(root, "BtnUnlockJewel", UIArt::Kind::Jewel);
  byJewel->onClick.AddListener(Call(*row, &ItemListMusic::OnPressButtonUnlockJewel));
  // The price is left empty and handed to the row as a field, unlike the advert button's label,
  // which has a fixed key.
  row->textPrice = LobbyLayout::Label(*byJewel->gameObject(), "Price", {22, 2}, {90, 50}, 30, "", TextAlign::Center,
                                      UIArt::TextOnAccent);
  row->BtnUnlockJewel = byJewel->gameObject();
  engine::Button* byAd = UnlockButton(root, "BtnUnlockAd", UIArt::Kind::IconAdvert);
  byAd->onClick.AddListener(Call(*row, &ItemListMusic::OnPressButtonUnlockAd));
  LobbyLayout::Label(*byAd->gameObject(), "Label", {22, 2}, {100, 50}, 24, "COMMON_UNLOCK", TextAlign::Center,
                     UIArt::TextOnAccent);
  row->BtnUnlockAd = byAd->gameObject();
  row->LockBadge = UILayout::Picture(root, "LockBadge", {170, 36}, {44, 44}, UIArt::Kind::IconLock)->gameObject();

  // A step-open song waits under this cover, which also keeps its play button from touches.
  engine::Image* cover = UILayout::Picture(root, "LockStepOpenBadge", {215, 0}, {236, 132}, UIArt::Kind::RoundedWhite);
  cover->color = Color::Hex(0x2a2563);
  cover->raycastTarget = true;
  UILayout::Picture(*cover->gameObject(), "Lock", {-88, 0}, {44, 44}, UIArt::Kind::IconLock);
  row->textStepOpenDesc = UILayout::Label(*cover->gameObject(), "Desc", {24, 0}, {170, 120}, 20, "", UIArt::TextSoft);
  row->LockStepOpenBadge = cover->gameObject();

  // The loop reads the fields through their addresses, so all four must be assigned before it. A
  // new row thus starts with its play button uncovered until its state is shown.
  for (const auto* hidden : {&row->BtnUnlockJewel, &row->BtnUnlockAd, &row->LockBadge, &row->LockStepOpenBadge}) {
    (*hidden)->SetActive(false);
  }
}

// A card with a message in place of a song, the size of a song row so that it fits the same list.
// It has no ItemListMusic, so code that walks the rows cannot count on finding one here.
void BuildTrailer(GameObject& root, std::string_view key) {
  root.transform().size = kRowSize;
  // The card takes touches so that a drag begun on it scrolls the list, as on a song row.
  LobbyLayout::Icon(root, "Card", {0, 0}, kRowSize, LobbyArt::Kind::RowCard)->raycastTarget = true;
  LobbyLayout::Label(root, "Label", {0, 0}, {620, 60}, 28, key, TextAlign::Center, UIArt::TextSoft);
}

void BuildTouchThis(GameObject& root) {
  root.transform().size = {160, 120};
  LobbyLayout::Icon(root, "Arrow", {20, -4}, {64, 44}, LobbyArt::Kind::PointerHint);
  engine::Image* bubble = UILayout::Picture(root, "Bubble", {0, 46}, {168, 36}, UIArt::Kind::RoundedWhite);
  bubble->color = UIArt::Accent;
  LobbyLayout::Label(*bubble->gameObject(), "Label", {0, 1}, {168, 36}, 22, "LOBBY_TOUCH_THIS", TextAlign::Center,
                     UIArt::TextOnAccent);
  // A gentle bob towards the play button.
  engine::MoveTo(root.Find("Arrow"), {34, -4}, 0.5f).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine);
}

}  // namespace

// The lambdas fix the second argument, the message key or the icon kind, because a registered
// builder is given the root object alone. The names are looked up as strings, so renaming one
// means changing its users too.
void RegisterSongListTemplates() {
  using engine::Templates;
  Templates::Register("ItemListMusic", BuildRow);
  Templates::Register("ItemListMusicNew", [](GameObject& root) { BuildTrailer(root, "LOBBY_LIST_MORE_SONGS"); });
  Templates::Register("ItemListMusicLike", [](GameObject& root) { BuildTrailer(root, "LOBBY_LIST_LIKED_EMPTY"); });
  Templates::Register("TierStarOn", [](GameObject& root) { BuildTierIcon(root, UIArt::Kind::Star); });
  Templates::Register("TierStarOff", [](GameObject& root) { BuildTierIcon(root, UIArt::Kind::StarEmpty); });
  Templates::Register("TierCrownOn", [](GameObject& root) { BuildTierIcon(root, UIArt::Kind::Crown); });
  Templates::Register("TierCrownOff", [](GameObject& root) { BuildTierIcon(root, UIArt::Kind::CrownEmpty); });
  Templates::Register("TouchThis", BuildTouchThis);
}

GameObject* BuildSongList(GameObject& parent, std::string name, TabMenu tab, Vec2 top, Vec2 size) {
  GameObject* view = UILayout::Place(parent, std::move(name), top, size);
  // With the pivot on the top edge, `top` is where the list begins and its height runs down from
  // there.
  view->transform().pivot = {0.5f, 1};
  auto* catcher = view->AddComponent<engine::Image>();  // drags between rows still scroll
  catcher->color = Color::Clear();
  view->AddComponent<engine::RectMask>();
  GameObject* content = view->AddChild("Content");
  content->transform().pivot = {0.5f, 1};
  // As wide as the view but with no height yet; with its pivot at the top, the content grows
  // downwards as rows come in.
  content->transform().size = {size.x, 0};
  if (tab == TabMenu::Music) {
    // The catalogue may be long: its rows are recycled, and placed by the list.
    view->AddComponent<DynamicScrollRectVertical>()->content = content;
  } else {
    // Liked rows go away as they are un-liked, so the rest close up by layout.
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = kRowSize;
    // The gap is what kRowHeight leaves over from the card, so rows here repeat at the same
    // distance as that constant says. Were it 160, the gap would be 10.
    grid->spacing = {0, UIListMusic::kRowHeight - kRowSize.y};
    // Centres the column of cards: a view 720 wide would get 20 on the left.
    grid->padding.left = (size.x - kRowSize.x) / 2;
    view->AddComponent<engine::ScrollRect>()->content = content;
  }
  // The list must scroll the same content as the scroller above, or its rows would land outside
  // what moves.
  auto* list = view->AddComponent<UIListMusic>();
  list->content = content;
  // The preview sits on the view, above the rows, because SongRowHover searches a row's parents
  // for it. It watches the content's position to notice scrolling.
  view->AddComponent<SongPreview>()->content = content;
  // Set after AddComponent returns, so nothing that runs inside that call can rely on the tab.
  list->tabMenu = tab;
  return view;
}
