/*
 * Builds the object trees of the shop popups: the jewel shops, the special packs and the two buy
 * offers. Each builder adds the popup component to the root, lays out a card and stores references
 * to labels, panels and effects in the component's fields; many labels start empty, to be filled
 * at run time. Buttons lead back to the component through Call or a lambda that tests a Ref.
 * RegisterShopTemplates ties the builders to their popup types.
 */
#include "shop/shop_templates.h"

#include <array>

#include "engine/core/templates.h"
#include "shop/ui_popup_buy_offer.h"
#include "shop/ui_popup_jewel_shop_discount.h"
#include "shop/ui_popup_jewel_shop_free.h"
#include "shop/ui_popup_special_pack_song.h"
#include "ui/lobby_layout.h"
#include "ui/popup_templates.h"
#include "ui/reward_layout.h"
#include "ui/ui_layout.h"

using engine::Color;
using engine::GameObject;
using engine::TextAlign;
using engine::Vec2;
using reward_layout::Call;
using Style = UILayout::ButtonStyle;

namespace {

// What one item offers: its jewels and its bonus percentage, where 0 makes ItemJewelShop::Start
// hide the bonus label.
struct ShopItem {
  int jewelCount;
  int morePercent;
};
// Listed from top to bottom. The position here is also the index passed to OnPressPurchaseButton
// and the item's place in itemNormal and effPurchaseJewel.
constexpr std::array<ShopItem, 3> kNormalItems{{{100, 0}, {300, 20}, {800, 50}}};
constexpr int kAdItemJewels = 20;
constexpr Vec2 kItemSize{560, 104};
constexpr int kShopCatVoice = 0;  // the orange tabby, the first companion

// The popup's card with its title and close cross; returns the card.
template <class T>
GameObject* Card(GameObject& root, T& popup, Vec2 size, std::string_view titleKey) {
  // Offsets run from the card's centre with y upwards: a 640 x 1060 card has its title at y = 470
  // and its cross at (268, 478). The title is 160 narrower than the card, which leaves room for
  // the cross.
  GameObject* panel = reward_layout::Card(root, size);
  UILayout::Label(*panel, "Title", {0, size.y / 2 - 60}, {size.x - 160, 60}, 40, titleKey)->wrap = false;
  UILayout::CloseButton(*panel, {size.x / 2 - 52, size.y / 2 - 52}, Call(popup, &T::OnEventClose));
  return panel;
}

// A jewel burst over an item, shown while its purchase effect runs.
GameObject* PurchaseEffect(GameObject& item) {
  engine::Image* ring = UILayout::Picture(item, "EffPurchaseJewel", {-200, 0}, {120, 120}, UIArt::Kind::Ring);
  ring->gameObject()->SetActive(false);
  return ring->gameObject();
}

GameObject* Balance(GameObject& panel, float y, engine::Ref<engine::Text>& label) {
  engine::Image* plate = UILayout::Picture(panel, "Balance", {0, y}, {240, 60}, UIArt::Kind::RoundedWhite);
  plate->color = Color::Hex(0x000000, 0.25f);
  UILayout::Picture(*plate->gameObject(), "Jewel", {-80, 0}, {48, 48}, UIArt::Kind::Jewel);
  // `label` is an out parameter: it binds the popup's own reference to the new text, so the popup
  // can rewrite the balance later.
  label = LobbyLayout::Label(*plate->gameObject(), "TextCurJewel", {20, 0}, {140, 50}, 32, "", TextAlign::Center);
  return plate->gameObject();
}

// One item: jewels, the bonus share, and the button that reads its price (free).
ItemJewelShop* Item(GameObject& panel, std::string name, float y, ShopItem values, std::function<void()> onPress,
                    std::string_view buttonKey = {}) {
  engine::Image* card = UILayout::Picture(panel, std::move(name), {0, y}, kItemSize, UIArt::Kind::RoundedWhite);
  card->color = Color::Hex(0xffffff, 0.08f);
  GameObject* o = card->gameObject();
  auto* item = o->AddComponent<ItemJewelShop>();
  // Both values must be set while the template is built, because ItemJewelShop::Start turns them
  // into label texts.
  item->jewelCount = values.jewelCount;
  item->morePercent = values.morePercent;
  UILayout::Picture(*o, "Jewel", {-228, 0}, {64, 64}, UIArt::Kind::Jewel);
  item->textJewelCount = LobbyLayout::Label(*o, "TextJewelCount", {-110, 12}, {160, 50}, 36, "", TextAlign::Left);
  item->textJewelMore =
      LobbyLayout::Label(*o, "TextJewelMore", {-110, -26}, {160, 30}, 22, "", TextAlign::Left, UIArt::Accent);
  engine::Button* buy = UILayout::Button(*o, "ButtonBuy", {160, 0}, {210, 72}, Style::Primary, buttonKey, std::move(onPress));
  // With a fixed `buttonKey` the reference stays unset, so ItemJewelShop::Start does not replace
  // the button's text with the price.
  if (buttonKey.empty()) item->textJewelPrice = buy->gameObject()->GetComponentInChildren<engine::Text>(true);
  return item;
}

template <class T>
void BuildShop(GameObject& root) {
  // T has to supply OnPressCat, OnPressPurchaseButton and OnPressShowAd as well as the fields
  // filled in here.
  auto* shop = root.AddComponent<T>();
  GameObject* panel = Card(root, *shop, {640, 1060}, "POPUP_JEWEL_SHOP_TITLE");
  Balance(*panel, 400, shop->textCurJewel);

  constexpr Vec2 kCatSize{200, 200};
  engine::Button* cat = LobbyLayout::AsButton(
      LobbyLayout::Icon(*panel, "Cat", {-170, 250}, kCatSize, UIArt::Inst()->Companion(kShopCatVoice, kCatSize)),
      Call(*shop, &T::OnPressCat));
  // The cat takes presses like a button, but without a transition its picture does not change with
  // the button's state.
  cat->transition = engine::Selectable::Transition::None;
  shop->AnimatorCat = cat->gameObject();
  LobbyLayout::Label(*panel, "CatHint", {110, 250}, {300, 120}, 24, "POPUP_JEWEL_SHOP_CAT_HINT", TextAlign::Center,
                     UIArt::TextSoft)
      ->wrap = true;

  // Items are 104 high and 120 apart, a gap of 16: the normal ones sit at 90, -30 and -150. The
  // loop leaves y at -270, where the advert item goes.
  float y = 90;
  for (std::size_t i = 0; i < kNormalItems.size(); ++i, y -= 120) {
    // The handler needs the item's index, so a lambda carries it; testing the Ref makes a press do
    // nothing once the shop is gone.
    engine::Ref<T> self(shop);
    const int index = static_cast<int>(i);
    ItemJewelShop* item = Item(*panel, "ItemNormal" + std::to_string(i), y, kNormalItems[i], [self, index] {
      if (T* s = self.Get()) s->OnPressPurchaseButton(index);
    });
    shop->itemNormal[i] = item;
    shop->effPurchaseJewel.emplace_back(PurchaseEffect(*item->gameObject()));
  }
  ItemJewelShop* free = Item(*panel, "ItemAd", y, {kAdItemJewels, 0}, Call(*shop, &T::OnPressShowAd),
                             "POPUP_JEWEL_SHOP_FREE_JEWEL");
  shop->itemAd = free;
  // Must follow the loop: effects are kept by item position, which makes the advert item's effect
  // number 3, after 0 to 2 for the normal items.
  shop->effPurchaseJewel.emplace_back(PurchaseEffect(*free->gameObject()));
  // Nothing is sold for money, so there is nothing to restore: no restore button.
}

void BuildFreeShop(GameObject& root) {
  auto* shop = root.AddComponent<UIPopupJewelShopFree>();
  GameObject* panel = Card(root, *shop, {640, 520}, "POPUP_JEWEL_SHOP_TITLE");
  Balance(*panel, 130, shop->textCurJewel);
  ItemJewelShop* free = Item(*panel, "ItemAd", -40, {kAdItemJewels, 0}, Call(*shop, &UIPopupJewelShopFree::OnPressShowAd),
                             "POPUP_JEWEL_SHOP_FREE_JEWEL");
  shop->itemAd = free;
  // The advert item is the only one here, so its effect has position 0, not 3 as in the full shop.
  shop->effPurchaseJewel.emplace_back(PurchaseEffect(*free->gameObject()));
}

std::string_view PackTitle(int package) {
  // Packages 1 to 3 hold tiles, 4 to 6 songs, and a higher number means jewels. The song range
  // must agree with the one in RegisterShopTemplates, which picks the builder.
  if (package <= 3) return "POPUP_SPECIAL_PACK_TILE";
  return package <= 6 ? "POPUP_SPECIAL_PACK_MUSIC" : "POPUP_SPECIAL_PACK_JEWEL";
}

template <class T>
T* BuildPack(GameObject& root, int package) {
  auto* pack = root.AddComponent<T>();
  // One popup class serves several packages, and this number tells the instance which of them it
  // stands for.
  pack->PackageIndex = package;
  GameObject* panel = Card(root, *pack, {620, 900}, PackTitle(package));
  pack->ObjMainPanel = panel;
  UILayout::Picture(*panel, "Gift", {0, 250}, {200, 200}, UIArt::Kind::IconGift);
  engine::Image* tag = UILayout::Picture(*panel, "Discount", {200, 330}, {130, 56}, UIArt::Kind::RoundedWhite);
  tag->color = Color::Hex(0xff5f86);
  pack->TextDiscount = LobbyLayout::Label(*tag->gameObject(), "TextDiscount", {0, 1}, {130, 56}, 30, "", TextAlign::Center);
  pack->TextDesc = UILayout::Label(*panel, "TextDesc", {0, 110}, {540, 80}, 28, "");
  // Only the packages that hold jewels show them.
  if (package == 3 || package == 7) pack->TextRewardJewel = reward_layout::JewelAmount(*panel, "TextRewardJewel", {0, 40}, 48);
  pack->TextOrgPrice = LobbyLayout::Label(*panel, "TextOrgPrice", {0, -300}, {300, 36}, 24, "", TextAlign::Center,
                                          UIArt::TextSoft);
  // The handler is named through UIPopupSpecialPack, so T has to be that class or derive from it.
  engine::Button* buy = UILayout::Button(*panel, "ButtonBuy", {0, -370}, {300, 96}, Style::Primary,
                                         ItemJewelShop::kPriceKey, Call(*pack, &UIPopupSpecialPack::OnEventPressBuy));
  pack->TextPrice = buy->gameObject()->GetComponentInChildren<engine::Text>(true);
  // At 320 x 110 the glow reaches past the 300 x 96 button on every side. It starts switched off,
  // and ObjBuyEffect gives the popup the means to show it.
  engine::Image* glow = UILayout::Picture(*buy->gameObject(), "ObjBuyEffect", {0, 0}, {320, 110}, UIArt::Kind::Ring);
  glow->gameObject()->SetActive(false);
  pack->ObjBuyEffect = glow->gameObject();
  return pack;
}

void BuildSongPack(GameObject& root, int package) {
  auto* pack = BuildPack<UIPopupSpecialPackSong>(root, package);
  // BuildPack has just stored the card here, so the song lines can be added to it.
  GameObject* panel = pack->ObjMainPanel.Get();
  constexpr int kSongLines = 5;
  for (int i = 0; i < kSongLines; ++i) {
    pack->TextSongLists.emplace_back(LobbyLayout::Label(*panel, "TextSong" + std::to_string(i),
                                                        {0, 20 - 52.0f * static_cast<float>(i)}, {500, 44}, 28, "",
                                                        TextAlign::Center, UIArt::TextSoft));
  }
}

template <class T>
void BuildBuyOffer(GameObject& root, std::string_view titleKey, std::string_view descKey, UIArt::Kind art) {
  // T has to derive from UIPopupBuyOffer, whose OnEventPressBuy the button calls. The offers
  // differ only in class, texts and picture.
  auto* offer = root.AddComponent<T>();
  GameObject* panel = Card(root, *offer, {600, 640}, titleKey);
  offer->ObjMainPanel = panel;
  UILayout::Picture(*panel, "Art", {0, 120}, {170, 170}, art);
  UILayout::Label(*panel, "Desc", {0, -40}, {520, 100}, 28, descKey, UIArt::TextSoft);
  engine::Button* buy = UILayout::Button(*panel, "ButtonBuy", {0, -210}, {300, 96}, Style::Primary,
                                         ItemJewelShop::kPriceKey, Call(*offer, &UIPopupBuyOffer::OnEventPressBuy));
  offer->TextPrice = buy->gameObject()->GetComponentInChildren<engine::Text>(true);
}

}  // namespace

void RegisterShopTemplates() {
  // The two full shops share one layout and differ in the popup class that handles it.
  RegisterPopupTemplate(PopupType::PopupJewelShopDiscount, BuildShop<UIPopupJewelShopDiscount>);
  RegisterPopupTemplate(PopupType::PopupJewelShop, BuildShop<UIPopupJewelShop>);
  RegisterPopupTemplate(PopupType::PopupJewelShopFree, BuildFreeShop);
  // Kept in package order, because package n is looked up at position n - 1.
  const PopupType packs[] = {PopupType::PopupSpecialPack_1, PopupType::PopupSpecialPack_2, PopupType::PopupSpecialPack_3,
                             PopupType::PopupSpecialPack_4, PopupType::PopupSpecialPack_5, PopupType::PopupSpecialPack_6,
                             PopupType::PopupSpecialPack_7};
  for (int package = 1; package <= 7; ++package) {
    const bool songs = package >= 4 && package <= 6;
    // Captured by value, since the builder outlives the loop turn whose variables it uses.
    RegisterPopupTemplate(packs[package - 1], [package, songs](GameObject& root) {
      if (songs) {
        BuildSongPack(root, package);
      } else {
        BuildPack<UIPopupSpecialPack>(root, package);
      }
    });
  }
  RegisterPopupTemplate(PopupType::PopupBuyAdFree, [](GameObject& root) {
    BuildBuyOffer<UIPopupBuyAdFree>(root, "POPUP_BUY_AD_FREE_TITLE", "POPUP_BUY_AD_FREE_DESC", UIArt::Kind::IconAdvert);
  });
  RegisterPopupTemplate(PopupType::PopupBuyVIPPackage, [](GameObject& root) {
    BuildBuyOffer<UIPopupBuyVIP>(root, "POPUP_BUY_VIP_TITLE", "POPUP_BUY_VIP_DESC", UIArt::Kind::BadgeStar);
  });
}
