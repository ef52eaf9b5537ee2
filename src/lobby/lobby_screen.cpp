/*
 * Builds the lobby's object tree in code and hands the finished widgets to the components that run
 * them. BuildUILobby works from back to front: backdrops, tabs with the two song lists, the bottom
 * bar and its buttons, then the top bar. Along the way presses are bound to methods of UILobby,
 * UITopMenu and UITileSelector, and the objects those components need later are stored in them.
 * Positions are measured from the middle of the parent, with y growing upward.
 */
#include "lobby/lobby_screen.h"

#include <memory>
#include <vector>

#include "adverts/native_shell.h"
#include "data/player_data_manager.h"
#include "data/tile_data.h"
#include "engine/core/templates.h"
#include "engine/ui/cached_layer.h"
#include "engine/ui/toggle.h"
#include "lobby/song_list_templates.h"
#include "lobby/song_search_bar.h"
#include "lobby/ui_lobby.h"
#include "lobby/ui_tile_selector.h"
#include "lobby/ui_top_menu.h"
#include "services/ui_popup_cross_promotion.h"
#include "ui/jewel_update.h"
#include "ui/lobby_layout.h"
#include "ui/reward_layout.h"
#include "ui/ui_layout.h"
#include "ui/wide_backdrop.h"

using engine::Color;
using engine::GameObject;
using engine::TextAlign;
using engine::Vec2;
using reward_layout::Call;
using Kind = LobbyArt::Kind;

namespace {

// Middle of the top bar, which is 130 high and so reaches from 510 to 640.
constexpr float kTopBarY = 575;

void BuildJewelCounter(GameObject& bar, UITopMenu& menu) {
  // Clear of the window's edge, as far in as the other icons of the bar.
  GameObject* area = UILayout::Place(bar, "Jewels", {-238, 0}, {220, 76});
  UILayout::Picture(*area, "Plate", {0, 0}, {220, 64}, UIArt::Kind::RoundedWhite)->color = Color::Hex(0x000000, 0.25f);
  UILayout::Picture(*area, "Jewel", {-82, 0}, {52, 52}, UIArt::Kind::Jewel);
  engine::Text* count = LobbyLayout::Label(*area, "Count", {-4, 0}, {110, 50}, 32, "", TextAlign::Center);
  // The label is built empty; its number comes from this counter, which follows the player's data.
  auto* counter = count->gameObject()->AddComponent<JewelUpdate>();
  counter->textJewel = count;
  counter->Follow(*PlayerDataManager::Inst());
  menu.jewelUpdate = counter;
  menu.ImageJewelPlusForShop =
      LobbyLayout::AsButton(LobbyLayout::Icon(*area, "Plus", {82, 0}, {48, 48}, Kind::Plus),
                             Call(menu, &UITopMenu::OnPressButtonJewelShop))
          ->gameObject();
  // Spent jewels: a red jewel sinks below the counter for a moment.
  engine::Image* spent = UILayout::Picture(*area, "EffDecreaseJewel", {-82, -40}, {36, 36}, UIArt::Kind::Jewel);
  spent->color = Color::Hex(0xff6f7f);
  LobbyLayout::Label(*spent->gameObject(), "Minus", {-30, 0}, {30, 36}, 30, "", TextAlign::Center, Color::Hex(0xff6f7f))
      ->text = "−";
  menu.effDecreaseJewel = spent->gameObject();
}

// A waiting quest reward: a small alert on the corner of the quest button.
void BuildQuestClearAlarm(GameObject& questButton) {
  GameObject* badge =
      UILayout::Picture(questButton, "DailyQuestClearAlarm", {22, 22}, {28, 28}, UIArt::Kind::BadgeAlert)->gameObject();
  // The hook is empty until something sets it, and calling an empty std::function throws. It is
  // called only while the lobby is being built, so it must be set before then to learn of the
  // badge.
  if (questBadgeBuilt) questBadgeBuilt(*badge);
}

void BuildTopMenu(GameObject& screen) {
  GameObject* bar = LobbyLayout::Icon(screen, "UITopMenu", {0, kTopBarY}, {720, 130}, Kind::TopBar)->gameObject();
  auto* menu = bar->AddComponent<UITopMenu>();
  BuildJewelCounter(*bar, *menu);

  constexpr Vec2 kIcon{58, 58};
  GameObject* sound = UILayout::Place(*bar, "ToggleSound", {-74, 0}, kIcon);
  // The "off" picture lies under the toggle's graphic in both states, so it is the one that takes
  // the pointer.
  LobbyLayout::Icon(*sound, "Off", {0, 0}, kIcon, Kind::SpeakerOff)->raycastTarget = true;
  engine::Image* on = LobbyLayout::Icon(*sound, "On", {0, 0}, kIcon, Kind::Speaker);
  auto* toggle = sound->AddComponent<engine::Toggle>();
  toggle->transition = engine::Selectable::Transition::Scale;
  toggle->SetGraphic(on);
  toggle->onValueChanged.AddListener(Call(*menu, &UITopMenu::OnPressButtonSoundOnOff));
  // The "on" picture covers the "off" one while it shows.
  menu->toggleSound = toggle;

  // The pictures are held by reference while the row is built. LobbyArt's cache is a std::map, so
  // adding further entries does not move the earlier ones.
  struct IconEntry {
    const char* name;
    const engine::Sprite& picture;
    void (UITopMenu::*action)();
  };
  LobbyArt* art = LobbyArt::Inst();
  // The buttons a player may not see come last, so the others keep their places. Sharing does
  // nothing on the desktop, so it has no button here.
  const IconEntry icons[] = {
      {"ButtonCredits", art->Get(Kind::Info, kIcon), &UITopMenu::OnPressButtonCredits},
      {"ButtonDailyQuest", UIArt::Inst()->Get(UIArt::Kind::IconQuest, kIcon), &UITopMenu::OnPressButtonDailyQuest},
      {"ButtonSettings", UIArt::Inst()->Get(UIArt::Kind::IconSettings, kIcon), &UITopMenu::OnPressButtonSettings},
      {"ButtonRank", art->Get(Kind::Trophy, kIcon), &UITopMenu::OnPressButtonRank},
      {"ButtonVIPMail", art->Get(Kind::Mail, kIcon), &UITopMenu::OnPressVIPMail}};
  // Five icons 58 wide at steps of 66 stand at -4, 62, 128, 194 and 260, with 8 between them.
  float x = -4;
  for (const IconEntry& icon : icons) {
    auto* picture = UILayout::Place(*bar, icon.name, {x, 0}, kIcon)->AddComponent<engine::Image>();
    picture->sprite = icon.picture;
    GameObject* o = LobbyLayout::AsButton(picture, Call(*menu, icon.action))->gameObject();
    // The handler also tells which button this is, so the table can be reordered without breaking
    // these links.
    if (icon.action == &UITopMenu::OnPressButtonRank) menu->objGoogleRank = o;
    if (icon.action == &UITopMenu::OnPressVIPMail) menu->objVIPMail = o;
    if (icon.action == &UITopMenu::OnPressButtonDailyQuest) BuildQuestClearAlarm(*o);
    x += 66;
  }

  // Second line: free jewels by time, and the chosen tile skin.
  if (GameObject* free = engine::Templates::Instantiate("UIFreeJewelByTime", &screen)) {
    free->transform().localPosition = {-215, 455};
    menu->objJewelTimeBonus = free;
  }
  GameObject* selectorCard = LobbyLayout::Icon(screen, "UITileSelector", {170, 455}, {330, 96}, Kind::RowCard)->gameObject();
  // The card takes the press over its whole area; the picture on it is taken out of pointer hits
  // below so that it does not get in the way.
  selectorCard->GetComponent<engine::Image>()->raycastTarget = true;
  auto* selector = selectorCard->AddComponent<UITileSelector>();
  auto* select = selectorCard->AddComponent<engine::Button>();
  select->transition = engine::Selectable::Transition::Scale;
  select->onClick.AddListener(Call(*selector, &UITileSelector::OnPressTileSelect));
  auto* picture = UILayout::Place(*selectorCard, "ImageSelectedTile", {-115, 0}, {80, 80})->AddComponent<engine::Image>();
  // Skin pictures are taller than wide: one of 120 by 160 shows as 60 by 80 in this square.
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  selector->imgSelectedTile = picture;
  selector->textSelectedTileName =
      LobbyLayout::Label(*selectorCard, "TextSelectedTileName", {40, 0}, {210, 50}, 28, "", TextAlign::Center);
  menu->uiTileSelector = selector;
}

// Index 0 is all songs and index 1 the liked ones, in the keys, the names, ToggleTabMenu and
// ObjListMenus alike. A further tab needs its entry at the same place in each of them.
void BuildTabs(GameObject& screen, UILobby& lobby) {
  const char* keys[] = {"LOBBY_TAB_ALL_SONGS", "LOBBY_TAB_LIKED"};
  const char* names[] = {"TabMusic", "TabLike"};
  for (std::size_t i = 0; i < 2; ++i) {
    constexpr Vec2 kSize{320, 64};
    GameObject* tab = UILayout::Picture(screen, names[i], {i == 0 ? -170.0f : 170.0f, 365}, kSize,
                                        UIArt::Kind::SecondaryButton)
                          ->gameObject();
    tab->GetComponent<engine::Image>()->raycastTarget = true;
    engine::Image* on = UILayout::Picture(*tab, "On", {0, 0}, kSize, UIArt::Kind::RoundedWhite);
    on->color = Color::Hex(0x7a5cd6);
    LobbyLayout::Label(*tab, "Label", {0, 1}, kSize, 28, keys[i], TextAlign::Center);
    auto* toggle = tab->AddComponent<engine::Toggle>();
    toggle->SetGraphic(on);
    // The first tab starts on, to match the list that is left visible below. This is the starting
    // state and not a press, so nobody is notified.
    toggle->SetIsOnWithoutNotify(i == 0);
    engine::Ref<UILobby> self(&lobby);
    // `i` is copied, so each tab reports its own place. KeepOneTabOn goes first and gets that
    // place, which the press handler is not told.
    toggle->onValueChanged.AddListener([self, i](bool enabled) {
      if (UILobby* l = self.Get()) {
        l->KeepOneTabOn(i, enabled);
        l->OnPressToggleTabMenu(enabled);
      }
    });
    lobby.ToggleTabMenu.emplace_back(toggle);
  }
  BuildSongSearchBar(screen, {0, 305});
  lobby.ObjListMenus.emplace_back(BuildSongList(screen, "ListMusic", TabMenu::Music, {0, 276}, {720, 746}));
  GameObject* liked = BuildSongList(screen, "ListLike", TabMenu::Like, {0, 276}, {720, 746});
  // Both lists are built now; the liked one waits hidden because its tab starts off.
  liked->SetActive(false);
  lobby.ObjListMenus.emplace_back(liked);
}

void BuildLobbyButtons(GameObject& screen, UILobby& lobby) {
  using Style = UILayout::ButtonStyle;
  struct Entry {
    const char* key;
    void (UILobby::*action)();
  };
  // A button whose page is not set is left out rather than shown doing nothing; the rest close up.
  std::vector<Entry> offers;
  if (UIPopupCrossPromotion2::HasAnyGame()) offers.push_back({"LOBBY_MORE_GAMES", &UILobby::OnPressCrossPromotionIcon});
  // An owned VIP pack has nothing more to give. The desktop shows no advert the player did not
  // ask for, so there are no adverts to remove: no ad-free button.
  if (!PlayerDataManager::Inst()->VIP) offers.push_back({"LOBBY_BUY_VIP", &UILobby::OnPressButtonBuyVIPPackage});
  // Centres the row: one offer stands at 0, two stand at -115 and 115. With none, size() - 1 wraps
  // to a huge number, but the loop then places nothing and x is set again for the links.
  float x = -115.0f * static_cast<float>(offers.size() - 1);
  for (const Entry& e : offers) {
    // The string table key serves as the object's name as well as its label.
    GameObject* o = UILayout::Button(screen, e.key, {x, -515}, {210, 64}, Style::Secondary, e.key, Call(lobby, e.action))
                        ->gameObject();
    // Only a button that was built is stored, so the lobby's reference to an offer left out stays
    // unset.
    if (e.action == &UILobby::OnPressCrossPromotionIcon) lobby.ObjCrossPromotionIcon = o;
    if (e.action == &UILobby::OnPressButtonBuyVIPPackage) lobby.objBuyVIPPackageButton = o;
    x += 230;
  }
  const std::shared_ptr<NativeShell> shell = NativeShell::CurrentActivity();
  std::vector<Entry> links{{"LOBBY_PRIVACY_POLICY", &UILobby::ShowYinSi}};
  // With no shell the link is shown; with one, it is shown only if the shell offers it.
  if (!shell || shell->Offers("KeFu")) links.push_back({"LOBBY_CUSTOMER_SERVICE", &UILobby::KeFu});
  links.push_back({"LOBBY_DELETE_ACCOUNT", &UILobby::ZhuXiao});
  links.push_back({"LOBBY_QUIT", &UILobby::QuitGame});
  // Four links stand at -270, -90, 90 and 270; without customer service the three stand at -180, 0
  // and 180.
  x = -90.0f * static_cast<float>(links.size() - 1);
  for (const Entry& e : links) {
    GameObject* o = UILayout::Place(screen, e.key, {x, -595}, {170, 50});
    // A link has no plate, so a clear image makes the whole 170 by 50 area pressable.
    auto* catcher = o->AddComponent<engine::Image>();
    catcher->color = Color::Clear();
    LobbyLayout::Label(*o, "Label", {0, 0}, {170, 50}, 22, e.key, TextAlign::Center, UIArt::TextSoft);
    auto* button = o->AddComponent<engine::Button>();
    // Points the button at the visible label, since a change to the clear image would not be seen.
    // The label has to be a child already, or the lookup would not find it.
    button->targetGraphic = o->GetComponentInChildren<engine::Text>();
    button->onClick.AddListener(Call(lobby, e.action));
    x += 180;
  }
}

}  // namespace

void BuildUILobby(GameObject& screen) {
  // The skins' pictures are scene data: made with the lobby unless something made them before.
  TileData* skins = TileData::Inst();
  // Done before the tile selector is built, so that the pictures exist by then. The check keeps
  // them from being made again when the lobby is built a second time.
  if (skins->listLobbyTileSprite.empty()) UIArt::Inst()->FillSkinLists(*skins, {120, 160}, {180, 320});
  screen.transform().size = {engine::kCanvasWidth, engine::kCanvasHeight};
  BuildWideBackdrop(screen);
  UILayout::Picture(screen, "Backdrop", {0, 0}, {engine::kCanvasWidth, engine::kCanvasHeight}, UIArt::Kind::Backdrop)
      ->gameObject()
      ->AddComponent<engine::CachedLayer>();  // painted once: stretching it is most of a frame
  auto* lobby = screen.AddComponent<UILobby>();
  BuildTabs(screen, *lobby);
  engine::Image* bottom = LobbyLayout::Icon(screen, "BottomBar", {0, -560}, {720, 170}, Kind::TopBar);
  // Mirrors the bar about its own middle, so its place does not change. The lobby's buttons are
  // children of the screen, not of the bar; inside it they would be upside down.
  bottom->gameObject()->transform().localScale = {1, -1};  // the bar's lit edge on top
  // The bar takes presses that land on it instead of letting them through to what lies behind.
  bottom->raycastTarget = true;
  // Built after the bar, so that the buttons lie over it.
  BuildLobbyButtons(screen, *lobby);
  BuildTopMenu(screen);  // last: over the list's edge
}
