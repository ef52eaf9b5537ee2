/*
 * Builds the object trees of the daily quest, daily bonus, jewel reward and tutorial popups and of
 * the free-jewel widget. Each builder adds its component to the root, lays out the panel or
 * buttons, and stores in the component the objects it will later fill, show or hide. Presses go
 * back to the component's own methods. The builders settle only layout and starting visibility;
 * amounts, progress and times are left to the components. RegisterDailyTemplates ties each builder
 * to the name it is created by.
 */
#include <initializer_list>
#include <string>

#include "data/player_data_manager.h"
#include "engine/core/templates.h"
#include "play/lane_keys.h"
#include "rewards/reward_templates.h"
#include "rewards/ui_free_jewel_by_time.h"
#include "rewards/ui_popup_daily_bonus.h"
#include "rewards/ui_popup_daily_quest.h"
#include "rewards/ui_popup_reward_jewel.h"
#include "rewards/ui_popup_tutorial.h"
#include "ui/popup_open_tweener.h"
#include "ui/popup_type.h"
#include "ui/reward_layout.h"

using engine::GameObject;
using engine::Vec2;
using Style = UILayout::ButtonStyle;
using reward_layout::Call;

namespace {

// Also sets the step between cards, so a change moves the later cards as well as resizing them.
constexpr float kCardHeight = 170;

void BuildQuestCard(GameObject& panel, UIPopupDailyQuest& popup, int i) {
  // Cards 0, 1 and 2 are centred at 275, 85 and -105, which leaves a gap of 20 between them. The
  // third ends at -190, just above the all-clear box, whose top is at -197; a taller card or wider
  // gap would run into it.
  const float y = 275 - i * (kCardHeight + 20);
  GameObject* card =
      reward_layout::Box(panel, "Quest" + std::to_string(i + 1), {0, y}, {580, kCardHeight})->gameObject();
  // Returns the label it aligns, so that it can be stored in the same statement.
  auto left = [](engine::Text* t) {
    t->align = engine::TextAlign::Left;
    return t;
  };
  popup.TextTitle[i] = left(UILayout::Label(*card, "Title", {-80, 48}, {380, 44}, 32, ""));
  popup.TextDesc[i] = left(UILayout::Label(*card, "Desc", {-80, 2}, {380, 40}, 24, "", UIArt::TextSoft));
  popup.TextMissionProgress[i] = left(UILayout::Label(*card, "Progress", {-80, -50}, {380, 40}, 26, "", UIArt::Accent));
  popup.TextRewardJewelCount[i] = reward_layout::JewelAmount(*card, "Reward", {180, 42}, 40);
  // The press has to carry the card's index, so this button has its own lambda instead of Call.
  // The index is copied, and the popup is held by a reference that is checked when the press
  // comes.
  GameObject* claim = UILayout::Button(*card, "ButtonClaim", {195, -38}, {170, 70}, Style::Primary, "COMMON_CLAIM",
                                       [i, self = engine::Ref<UIPopupDailyQuest>(&popup)] {
                                         if (UIPopupDailyQuest* p = self.Get()) p->OnPressRecvRewardQuest(i);
                                       })
                          ->gameObject();
  // The claim button and the claimed label share one place on the card. Both start hidden, so a
  // card shows neither until the popup turns one on.
  claim->SetActive(false);
  popup.ObjButtonsClaim[i] = claim;
  GameObject* done =
      UILayout::Label(*card, "Claimed", {195, -38}, {170, 60}, 28, "POPUP_DAILY_QUEST_CLAIMED", UIArt::TextSoft)
          ->gameObject();
  done->SetActive(false);
  popup.ObjInfoCompleted[i] = done;
}

// The plain claim and the claim by advert stand side by side, and both go into one list so that
// the popup can switch them together. The first is also kept as a button of its own.
void BuildAllClear(GameObject& panel, UIPopupDailyQuest& popup) {
  GameObject* box =
      reward_layout::Box(panel, "AllClear", {0, -322}, {580, 250}, engine::Color::Hex(0xffc65c, 0.12f))->gameObject();
  UILayout::Label(*box, "Header", {-110, 90}, {340, 44}, 32, "POPUP_DAILY_QUEST_ALL_CLEAR", UIArt::Accent)->align =
      engine::TextAlign::Left;
  popup.TextAllMissionProgress = UILayout::Label(*box, "Progress", {200, 90}, {140, 44}, 30, "");
  popup.TextAllCompleteRewardJewelCount = reward_layout::JewelAmount(*box, "Reward", {-20, 30}, 48);
  engine::Button* claim =
      UILayout::Button(*box, "ButtonAllClear", {-140, -60}, {250, 84}, Style::Primary, "COMMON_CLAIM",
                       Call(popup, &UIPopupDailyQuest::OnPressRecvRewardAllComplete));
  engine::Button* byAD = UILayout::Button(*box, "ButtonAllClearByAD", {140, -60}, {250, 84}, Style::Secondary,
                                          "POPUP_DAILY_QUEST_ALL_CLEAR_BY_AD",
                                          Call(popup, &UIPopupDailyQuest::OnPressRecvRewardAllCompleteByAD));
  popup.ButtonAllCompleteReward = claim;
  popup.ObjsActiveByAllComplete = {claim->gameObject(), byAD->gameObject()};
  // At 560 by 96 this box covers the whole pair of buttons, which reach from -265 to 265 and are
  // 84 high. It is built after them and shares their height on the panel.
  GameObject* done =
      reward_layout::Box(*box, "AllDone", {0, -60}, {560, 96}, engine::Color::Hex(0x1d1f4a, 0.92f))->gameObject();
  UILayout::Label(*done, "Label", {0, 0}, {540, 90}, 28, "POPUP_DAILY_QUEST_ALL_DONE", UIArt::TextSoft);
  popup.ObjInfoAllCompleted = done;
}

void BuildDailyQuest(GameObject& root) {
  auto* popup = root.AddComponent<UIPopupDailyQuest>();
  GameObject* panel = reward_layout::Card(root, reward_layout::kDailyQuestCard);
  // The opening tween is a separate component here and needs the panel to move; the daily bonus
  // and jewel reward popups hold their panel themselves.
  root.AddComponent<PopupOpenTweener>()->ObjMainPanel = panel;
  UILayout::Picture(*panel, "Badge", {0, 520}, {124, 124}, UIArt::Kind::BadgeStar);
  UILayout::Label(*panel, "Title", {0, 445}, {500, 60}, 44, "POPUP_DAILY_QUEST_TITLE");
  UILayout::Label(*panel, "Reset", {0, 398}, {500, 36}, 24, "POPUP_DAILY_QUEST_RESET", UIArt::TextSoft);
  UILayout::CloseButton(*panel, {268, 468}, Call(*popup, &UIPopupDailyQuest::OnEventClose));
  // The index picks both the card's place and its slot in the popup's members, so the two stay in
  // step.
  for (int i = 0; i < UIPopupDailyQuest::NUM_MISSION; ++i) BuildQuestCard(*panel, *popup, i);
  BuildAllClear(*panel, *popup);
  popup->ObjShareButton = UILayout::Button(*panel, "ButtonShare", {195, 0}, {170, 70}, Style::Secondary, "COMMON_SHARE",
                                           Call(*popup, &UIPopupDailyQuest::OnPressButtonShare))
                              ->gameObject();
}

void BuildDailyBonus(GameObject& root) {
  auto* popup = root.AddComponent<UIPopupDailyBonus>();
  GameObject* panel = reward_layout::Card(root, reward_layout::kDailyBonusCard);
  popup->ObjMainPanel = panel;
  UILayout::Picture(*panel, "Badge", {0, 330}, {124, 124}, UIArt::Kind::BadgeStar);
  UILayout::Label(*panel, "Title", {0, 230}, {460, 60}, 46, "POPUP_DAILY_BONUS_TITLE");
  UILayout::Picture(*panel, "Jewel", {0, 80}, {170, 170}, UIArt::Kind::Jewel);
  popup->TextRewardJewelCount = UILayout::Label(*panel, "Reward", {0, -45}, {300, 80}, 64, "", UIArt::Accent);
  // This button and the advert button below overlap, so the popup has to show one at a time: the
  // first claim of a day is free, the second follows an advert.
  popup->ObjButtonClaim = UILayout::Button(*panel, "ButtonClaim", {0, -190}, {320, 100}, Style::Primary, "COMMON_CLAIM",
                                           Call(*popup, &UIPopupDailyBonus::OnPressClaim))
                              ->gameObject();
  GameObject* viewAD = UILayout::Button(*panel, "ButtonViewAD", {0, -170}, {380, 100}, Style::Primary,
                                        "POPUP_DAILY_BONUS_VIEW_AD", Call(*popup, &UIPopupDailyBonus::OnPressViewAD))
                           ->gameObject();
  // The remaining count is a child of the advert button, so it appears and disappears with it. At
  // -82 it sits below the button, whose lower edge is at -50.
  UILayout::Label(*viewAD, "Remain", {-30, -82}, {260, 40}, 26, "POPUP_DAILY_BONUS_REMAIN", UIArt::TextSoft);
  popup->TextRemainADCount = UILayout::Label(*viewAD, "RemainCount", {125, -82}, {60, 40}, 28, "", UIArt::Accent);
  popup->ObjButtonViewAD = viewAD;
  popup->ObjCloseButton =
      UILayout::CloseButton(*panel, {228, 278}, Call(*popup, &UIPopupDailyBonus::OnPressCloseButtonByUser))
          ->gameObject();
}

void BuildRewardJewel(GameObject& root) {
  auto* popup = root.AddComponent<UIPopupRewardJewel>();
  GameObject* panel = reward_layout::Card(root, {540, 600});
  popup->ObjMainPanel = panel;
  UILayout::Label(*panel, "Title", {0, 225}, {460, 60}, 44, "POPUP_REWARD_JEWEL_TITLE");
  UILayout::Picture(*panel, "Jewel", {0, 80}, {180, 180}, UIArt::Kind::Jewel);
  popup->TextRecvedJewelCount = UILayout::Label(*panel, "Amount", {0, -50}, {300, 80}, 66, "", UIArt::Accent);
  popup->ObjButton = UILayout::Button(*panel, "ButtonOK", {0, -150}, {300, 96}, Style::Primary, "COMMON_OK",
                                      Call(*popup, &UIPopupRewardJewel::OnEventClose))
                         ->gameObject();
  GameObject* byAD =
      UILayout::Button(*panel, "ButtonByAD", {0, -250}, {300, 76}, Style::Secondary, "POPUP_REWARD_JEWEL_DOUBLE_BY_AD",
                       Call(*popup, &UIPopupRewardJewel::OnPressDoubleJewelByAD))
          ->gameObject();
  // The offer to double starts hidden, so the popup opens with only the OK button unless the
  // component shows this one.
  byAD->SetActive(false);
  popup->ObjButtonByAD = byAD;
}

// A tile in a tutorial picture, with its centre and size in the board's coordinates.
struct Tile {
  Vec2 position, size;
};

// A page: the board with the tiles it explains, drawn in the player's skin, where
// to touch, and the keys that play its lanes, over its text.
GameObject* TutorialPage(GameObject& parent, const char* name, std::initializer_list<Tile> tiles, Vec2 touchAt) {
  GameObject* page = UILayout::Picture(parent, name, {0, 0}, {600, 860}, UIArt::Kind::Panel)->gameObject();
  GameObject* board = UILayout::Picture(*page, "Board", {0, 90}, {480, 600}, UIArt::Kind::Backdrop)->gameObject();
  // Read while the page is built; a skin chosen later does not change a page that already exists.
  const int skin = PlayerDataManager::Inst()->TileIndex;
  for (const Tile& tile : tiles) {
    // The shape decides the picture: 116 by 140 is a single tile, as 140 is not above 232, while
    // 116 by 500 is a long one.
    const bool longTile = tile.size.y > tile.size.x * 2;
    auto* image = UILayout::Place(*board, "Tile", tile.position, tile.size)->AddComponent<engine::Image>();
    image->sprite = UIArt::Inst()->Skin(longTile ? UIArt::SkinPart::LongTile : UIArt::SkinPart::SingleTile, skin,
                                        tile.size);
    // The tiles are only illustrations and must not catch touches.
    image->raycastTarget = false;
  }
  // Built after the tiles, so the ring lies over the one it points at.
  engine::Image* touch = UILayout::Picture(*board, "Touch", touchAt, {96, 96}, UIArt::Kind::Ring);
  touch->color = UIArt::Accent;
  UILayout::KeyCaps(*board, "LaneKeys", {0, -268}, 120, LaneKeys::KeyNames());
  // Its text names the keys: the popup fills it in.
  UILayout::Label(*page, "Text", {0, -300}, {520, 150}, 34, "");
  return page;
}

// Both pages fill the same place on the panel, the second built over the first. The popup gets the
// second page itself as bg2, but of the first only its text.
void BuildTutorial(GameObject& root) {
  auto* popup = root.AddComponent<UIPopupTutorial>();
  GameObject* panel = reward_layout::Card(root, reward_layout::kTutorialCard);
  root.AddComponent<PopupOpenTweener>()->ObjMainPanel = panel;
  // Page one: single tiles falling row by row; page two: a long tile to hold.
  GameObject* page1 = TutorialPage(
      *panel, "Page1", {{{-60, 150}, {116, 140}}, {{180, -10}, {116, 140}}, {{-180, -170}, {116, 140}}}, {-180, -170});
  // The long tile reaches from -230 to 270, so the ring at -170 marks its foot, where the hold
  // begins.
  popup->bg2 = TutorialPage(*panel, "Page2", {{{60, 20}, {116, 500}}}, {60, -170});
  // Found by the name TutorialPage gives the label; renaming it there breaks this lookup. The
  // order is the page order.
  popup->textPages = {page1->Find("Text")->GetComponent<engine::Text>(),
                      popup->bg2->Find("Text")->GetComponent<engine::Text>()};
}

// The widget has no card, so the root takes the button's size itself. The free button and the
// waiting time fill the same rectangle, and the component is given both to switch between.
void BuildFreeJewelByTime(GameObject& root) {
  constexpr Vec2 kSize{230, 80};
  root.transform().size = kSize;
  auto* widget = root.AddComponent<UIFreeJewelByTime>();
  engine::Button* free = UILayout::Button(root, "ButtonFree", {0, 0}, kSize, Style::Primary, "",
                                          Call(*widget, &UIFreeJewelByTime::OnPressViewAD));
  widget->TextRewardJewelCount =
      reward_layout::JewelAmount(*free->gameObject(), "Reward", {-10, 2}, 46, UIArt::TextOnAccent);
  widget->ObjButtonFree = free->gameObject();
  // A picture in a button's look: it has no press action, so nothing can be claimed while the time
  // runs.
  GameObject* wait =
      UILayout::Picture(root, "ButtonRemainTime", {0, 0}, kSize, UIArt::Kind::SecondaryButton)->gameObject();
  UILayout::Picture(*wait, "Jewel", {-70, 0}, {44, 44}, UIArt::Kind::Jewel);
  widget->TextRemainTime = UILayout::Label(*wait, "RemainTime", {25, 0}, {140, 60}, 34, "");
  widget->ObjButtonRemainTime = wait;
}

}  // namespace

// The popups are registered under the names PopupTypeName gives their types, the widget under a
// plain string. Whoever creates one must ask for exactly that name.
void RegisterDailyTemplates() {
  using engine::Templates;
  Templates::Register(std::string(PopupTypeName(PopupType::PopupDailyQuest)), BuildDailyQuest);
  Templates::Register(std::string(PopupTypeName(PopupType::PopupDailyBonus)), BuildDailyBonus);
  Templates::Register(std::string(PopupTypeName(PopupType::PopupRewardJewel)), BuildRewardJewel);
  Templates::Register(std::string(PopupTypeName(PopupType::PopupTutorial)), BuildTutorial);
  Templates::Register("UIFreeJewelByTime", BuildFreeJewelByTime);
}
