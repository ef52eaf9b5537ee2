/*
 * Builds the tile skin collection: the popup with its scrolling grid, one skin's card, and the
 * burst shown on unlocking. The card and the burst are registered under template names and the
 * popup under its type. The popup's builder instantiates a card by name, so the card template has
 * to be registered before a popup is built. The builders wire callbacks and fill the fields of
 * ItemListTile and UIPopupTileCollection, and leave names, prices and counts empty.
 */
#include "lobby/tile_collection_templates.h"

#include <functional>

#include "engine/core/templates.h"
#include "engine/core/tween.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_tweens.h"
#include "lobby/item_list_tile.h"
#include "lobby/ui_popup_tile_collection.h"
#include "ui/lobby_layout.h"
#include "ui/popup_open_tweener.h"
#include "ui/popup_templates.h"
#include "ui/reward_layout.h"
#include "ui/ui_layout.h"

using engine::Color;
using engine::GameObject;
using engine::TextAlign;
using engine::Vec2;
using reward_layout::Call;

namespace {

constexpr Vec2 kItemSize{180, 250};
// The number of advert dots made for a card, and also the grid's column count, so the dots stay on
// one line whatever value is set.
constexpr int kLockIcons = 8;

// A dark sheet with a padlock over the skin's picture. It is 156 by 176 around a picture of 120 by
// 160, so it overlaps it on each side. The advert and the jewel lock each get their own, at the
// same place.
GameObject* Cover(GameObject& item, const char* name) {
  engine::Image* cover = UILayout::Picture(item, name, {0, 30}, {156, 176}, UIArt::Kind::RoundedWhite);
  cover->color = Color::Hex(0x1d1f4a, 0.72f);
  UILayout::Picture(*cover->gameObject(), "Lock", {0, 44}, {56, 56}, UIArt::Kind::IconLock);
  return cover->gameObject();
}

// The advert and jewel buttons share this one position, so showing both would stack them. The
// caption is empty because the caller adds an icon and a text of its own.
engine::Button* BuyButton(GameObject& item, const char* name, std::function<void()> onClick) {
  return UILayout::Button(item, name, {0, -92}, {160, 54}, UILayout::ButtonStyle::Primary, "", std::move(onClick));
}

void BuildItem(GameObject& root) {
  root.transform().size = kItemSize;
  auto* item = root.AddComponent<ItemListTile>();
  LobbyLayout::Icon(root, "Card", {0, 0}, kItemSize, LobbyArt::Kind::RowCard)->raycastTarget = true;
  // The button is on the card's root, so a press anywhere on the card that no other control takes
  // selects the skin.
  auto* select = root.AddComponent<engine::Button>();
  select->transition = engine::Selectable::Transition::None;
  select->onClick.AddListener(Call(*item, &ItemListTile::OnPressSelectTile));

  auto* picture = UILayout::Place(root, "ImageTile", {0, 30}, {120, 160})->AddComponent<engine::Image>();
  picture->preserveAspect = true;
  // The picture lets touches through, so a press on it reaches the card beneath.
  picture->raycastTarget = false;
  item->ImageTile = picture;

  GameObject* byAd = Cover(root, "ObjLockByAD");
  // One row under the count, however many adverts are left: a second row would cover the companion.
  constexpr Vec2 kDot{14, 14};
  constexpr float kGap = 3;
  // Eight dots of 14 with gaps of 3 need 8 * 17 - 3 = 133, the last gap taken off. That fits
  // within the 156 wide cover; a bigger dot or a higher count must be checked against it.
  GameObject* icons = UILayout::Place(*byAd, "LockIcons", {0, -40}, {kLockIcons * (kDot.x + kGap) - kGap, kDot.y});
  auto* grid = icons->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = kDot;
  grid->spacing = {kGap, 0};
  grid->constraintCount = kLockIcons;
  for (int i = 0; i < kLockIcons; ++i) {
    engine::Image* dot = UILayout::Picture(*icons, "LockIcon" + std::to_string(i), {0, 0}, kDot,
                                           UIArt::Kind::RoundedWhite);
    dot->color = UIArt::Accent;
    // Stored from left to right, so an index in the list is also the dot's place in the row.
    item->ObjLockIcons.emplace_back(dot->gameObject());
  }
  item->TextAdCount = LobbyLayout::Label(*byAd, "TextAdCount", {0, -2}, {150, 34}, 26, "", TextAlign::Center);
  item->ObjLockByAD = byAd;
  item->ObjLockByJewel = Cover(root, "ObjLockByJewel");

  // Over the covers, so a locked skin shows its tag too.
  item->NewBadge = LobbyLayout::Badge(root, "NewBadge", {-50, 106}, "COMMON_NEW", Color::Hex(0xff5f86));
  item->HotBadge = LobbyLayout::Badge(root, "HotBadge", {-50, 106}, "COMMON_HOT", Color::Hex(0xff8a3d));
  item->PremiumBadge = LobbyLayout::Badge(root, "PremiumBadge", {-50, 106}, "COMMON_PREMIUM", Color::Hex(0x9a6bff));
  engine::Button* ad = BuyButton(root, "ObjButtonAd", Call(*item, &ItemListTile::OnPressAD));
  UILayout::Picture(*ad->gameObject(), "Advert", {-50, 2}, {38, 38}, UIArt::Kind::IconAdvert);
  LobbyLayout::Label(*ad->gameObject(), "Label", {18, 2}, {100, 40}, 22, "COMMON_WATCH_AD", TextAlign::Center,
                     UIArt::TextOnAccent);
  item->ObjButtonAd = ad->gameObject();
  engine::Button* jewel = BuyButton(root, "ObjButtonJewel", Call(*item, &ItemListTile::OnPressBuyByJewel));
  UILayout::Picture(*jewel->gameObject(), "Jewel", {-46, 2}, {36, 36}, UIArt::Kind::Jewel);
  item->TextJewelPrice = LobbyLayout::Label(*jewel->gameObject(), "TextJewelPrice", {16, 2}, {90, 40}, 28, "",
                                            TextAlign::Center, UIArt::TextOnAccent);
  item->ObjButtonJewel = jewel->gameObject();
  // Added last, so the frame lies over the card, the covers and the buttons.
  item->ObjSelectedFrame = LobbyLayout::Icon(root, "ObjSelectedFrame", {0, 0}, kItemSize, LobbyArt::Kind::SelectedFrame)
                               ->gameObject();
}

// A ring of light that grows and fades where the lock was.
void BuildUnlockEffect(GameObject& root) {
  root.transform().size = {200, 200};
  engine::Image* ring = UILayout::Picture(root, "Ring", {0, 118.7f}, {200, 200}, UIArt::Kind::Ring);
  GameObject* o = ring->gameObject();
  // Starts at 0.3 and grows to 1.2, which takes the ring from 60 to 240 across.
  o->transform().localScale = {0.3f, 0.3f};
  engine::ScaleTo(o, {1.2f, 1.2f}, ItemListTile::kUnlockEffectSeconds).SetEase(engine::Ease::OutCubic);
  // The growing and fading all last kUnlockEffectSeconds, so ring and star are fully faded just as
  // they stop growing. An owner that removes the effect sooner would cut it short.
  engine::FadeTo(ring, 0, ItemListTile::kUnlockEffectSeconds).SetEase(engine::Ease::InQuad);
  engine::Image* star = UILayout::Picture(root, "Star", {0, 118.7f}, {90, 90}, UIArt::Kind::BadgeStar);
  // OutBack carries the star a little past 1.4 before it settles there, at 126 across.
  engine::ScaleTo(star->gameObject(), {1.4f, 1.4f}, ItemListTile::kUnlockEffectSeconds).SetEase(engine::Ease::OutBack);
  engine::FadeTo(star, 0, ItemListTile::kUnlockEffectSeconds).SetEase(engine::Ease::InCubic);
}

void BuildCollection(GameObject& root) {
  auto* popup = root.AddComponent<UIPopupTileCollection>();
  GameObject* panel = reward_layout::Card(root, {660, 1080});
  root.AddComponent<PopupOpenTweener>()->ObjMainPanel = panel;
  UILayout::Label(*panel, "Title", {0, 480}, {500, 60}, 40, "POPUP_TILE_COLLECTION_TITLE")->wrap = false;
  UILayout::CloseButton(*panel, {278, 488}, Call(*popup, &UIPopupTileCollection::OnEventClose));
  engine::Image* namePlate = UILayout::Picture(*panel, "NamePlate", {0, 410}, {420, 56}, UIArt::Kind::RoundedWhite);
  namePlate->color = Color::Hex(0x000000, 0.25f);
  popup->TextCurrentTileName =
      LobbyLayout::Label(*namePlate->gameObject(), "TextCurrentTileName", {0, 0}, {400, 50}, 30, "", TextAlign::Center);

  // With the pivot on its top edge, the view reaches from y 370 down to -510, which leaves 30
  // above the bottom of the 1080 high panel.
  GameObject* view = UILayout::Place(*panel, "Grid", {0, 370}, {600, 880});
  view->transform().pivot = {0.5f, 1};
  // An invisible image, so that drags begun in the gaps between cards still scroll.
  view->AddComponent<engine::Image>()->color = Color::Clear();
  view->AddComponent<engine::RectMask>();
  GameObject* content = view->AddChild("Content");
  content->transform().pivot = {0.5f, 1};
  content->transform().size = {600, 0};
  auto* grid = content->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = kItemSize;
  grid->spacing = {20, 24};
  // Three cards of 180, two gaps of 20 and 10 at either side make exactly 600, the content's
  // width. Changing one of these means adjusting another.
  grid->padding = {10, 10, 10, 10};
  grid->constraintCount = 3;
  view->AddComponent<engine::ScrollRect>()->content = content;

  // Puts one card in the grid and gives it to the popup as its base item. If the template cannot
  // be made, the field stays unset.
  if (GameObject* base = engine::Templates::Instantiate("ItemListTile", content)) {
    popup->BaseItemListTile = base->GetComponent<ItemListTile>();
  }
  // A cell of the same grid and the size of a card, so it lines up with the skins. It has no
  // ItemListTile, so it is not a skin that can be selected.
  GameObject* soon = LobbyLayout::Icon(*content, "ObjComingSoon", {0, 0}, kItemSize, LobbyArt::Kind::RowCard)->gameObject();
  LobbyLayout::Label(*soon, "Label", {0, 0}, {170, 60}, 26, "COMMON_COMING_SOON", TextAlign::Center, UIArt::TextSoft);
  popup->ObjComingSoon = soon;
}

}  // namespace

void RegisterTileCollectionTemplates() {
  engine::Templates::Register("ItemListTile", BuildItem);
  engine::Templates::Register("TileUnlockEffect", BuildUnlockEffect);
  RegisterPopupTemplate(PopupType::PopupTileCollection, BuildCollection);
}
