/*
 * Builds the widget tree of the continue popup and stores the parts that change in the component's
 * fields. Texts the component fills itself are created empty, and most hiding is left to its
 * Start. The builder is registered under the popup type's name, and the component is added first
 * because the sub-builders write into it and bind its methods to the buttons.
 */
#include <string>

#include "engine/core/templates.h"
#include "engine/ui/grid_layout_group.h"
#include "rewards/reward_templates.h"
#include "rewards/ui_popup_continue_game.h"
#include "ui/popup_open_tweener.h"
#include "ui/popup_type.h"
#include "ui/reward_layout.h"

using engine::GameObject;
using engine::Vec2;
using Style = UILayout::ButtonStyle;
using reward_layout::Call;

namespace {

constexpr Vec2 kPanel{620, 900};
constexpr Vec2 kRing{230, 230};
constexpr Vec2 kButton{420, 100};

void BuildCountDown(GameObject& panel, UIPopupContinueGame& popup) {
  // The faint ring lies exactly under the gauge, so the part of the circle already used up stays
  // visible as the gauge empties.
  UILayout::Picture(panel, "RingBack", {0, 200}, kRing, UIArt::Kind::Ring)->color = engine::Color::Hex(0xffffff, 0.15f);
  engine::Image* gauge = UILayout::Picture(panel, "Gauge", {0, 200}, kRing, UIArt::Kind::Ring);
  gauge->fillMethod = engine::FillMethod::Radial360;
  popup.imgGaugeTime = gauge;
  engine::Text* seconds = UILayout::Label(panel, "RemainTime", {0, 204}, {200, 140}, 110, "");
  seconds->wrap = false;
  popup.textRemainTime = seconds;
}

void BuildScoreByNextTier(GameObject& panel, UIPopupContinueGame& popup) {
  // Text, icons and new-best tag share this row because the component hides them together through
  // the text's parent.
  GameObject* row = UILayout::Place(panel, "NeedScore", {0, 10}, {560, 130});
  engine::Text* text = UILayout::Label(*row, "Text", {-135, 0}, {250, 60}, 34, "");
  text->align = engine::TextAlign::Right;
  popup.textRemainScoreByNextTier = text;
  // The icons keep the cell sizes of their art and are shown at less than half of it, left-aligned after the text.
  constexpr float kIconScale = 0.45f;
  // Three crown cells are 429 wide, or about 193 at scale 0.45. Half of that as the x offset puts
  // the left edge at 0, while the text ends at -135 + 125 = -10, leaving a gap of 10.
  GameObject* icons = UILayout::Place(*row, "Icons", {3 * 143 * kIconScale / 2, 0}, {3 * 143, 123});
  icons->transform().localScale = {kIconScale, kIconScale};
  auto* grid = icons->AddComponent<engine::GridLayoutGroup>();
  grid->constraintCount = 3;
  // Starts with the star size; the component switches to 143 by 115 when the next tier is a crown.
  grid->cellSize = {130, 123};
  popup.gridLayout = grid;
  // Stars and crowns are children of one grid, in rising order, because the component lights them
  // from index 0 up. Its Start hides all six first.
  for (int i = 0; i < 3; ++i) {
    popup.ObjTierStar[i] =
        UILayout::Picture(*icons, "Star" + std::to_string(i + 1), {0, 0}, {130, 123}, UIArt::Kind::Star)->gameObject();
  }
  for (int i = 0; i < 3; ++i) {
    popup.ObjTierCrown[i] =
        UILayout::Picture(*icons, "Crown" + std::to_string(i + 1), {0, 0}, {143, 115}, UIArt::Kind::Crown)
            ->gameObject();
  }
  GameObject* newBest = reward_layout::Box(*row, "NewBest", {95, 0}, {170, 54}, UIArt::Accent)->gameObject();
  UILayout::Label(*newBest, "Label", {0, 0}, {170, 54}, 28, "COMMON_NEW_BEST", UIArt::TextOnAccent);
  // Hidden here because Start does not hide it: the component only ever turns this tag on.
  newBest->SetActive(false);
  popup.objNewBest = newBest;
  // A child of the panel and not of the row, at the same height, so it can show while the row is
  // hidden.
  GameObject* reviveNow =
      UILayout::Label(panel, "ReviveNowDesc", {0, 10}, {540, 100}, 32, "POPUP_CONTINUE_REVIVE_NOW", UIArt::Accent)
          ->gameObject();
  popup.objReviveNowDesc = reviveNow;
}

void BuildButtons(GameObject& panel, UIPopupContinueGame& popup) {
  engine::Button* jewel = UILayout::Button(panel, "ButtonReviveForJewel", {0, -140}, kButton, Style::Primary, "",
                                           Call(popup, &UIPopupContinueGame::OnPressButtonReviveForJewel));
  UILayout::Label(*jewel->gameObject(), "Label", {-70, 2}, {220, 60}, 40, "POPUP_CONTINUE_BY_JEWEL",
                  UIArt::TextOnAccent);
  // The text is kept because Start writes the price into it, such as "x5".
  popup.textPriceOfRevive = reward_layout::JewelAmount(*jewel->gameObject(), "Price", {90, 2}, 50, UIArt::TextOnAccent);
  popup.objReviveForJewel = jewel->gameObject();
  popup.objReviveForAdButton =
      UILayout::Button(panel, "ButtonReviveForAD", {0, -260}, kButton, Style::Secondary, "POPUP_CONTINUE_BY_AD",
                       Call(popup, &UIPopupContinueGame::OnPressButtonReviveForAD))
          ->gameObject();
  // Centred between the two paid buttons at -140 and -260 and overlapping both, which works
  // because Start hides those two whenever this one is shown.
  popup.objReviveForFree =
      UILayout::Button(panel, "ButtonReviveForFree", {0, -200}, {kButton.x, 120}, Style::Primary, "POPUP_CONTINUE_FREE",
                       Call(popup, &UIPopupContinueGame::OnPressOneTimeFree))
          ->gameObject();
  // Not stored in the component, since giving up stays possible in every variant of the offer.
  UILayout::Button(panel, "ButtonGiveUp", {0, -375}, {240, 76}, Style::Secondary, "POPUP_CONTINUE_GIVE_UP",
                   Call(popup, &UIPopupContinueGame::OnPressButtonGotoLobby));
}

void BuildContinue(GameObject& root) {
  auto* popup = root.AddComponent<UIPopupContinueGame>();
  GameObject* panel = reward_layout::Card(root, kPanel);
  root.AddComponent<PopupOpenTweener>()->ObjMainPanel = panel;
  UILayout::Label(*panel, "Title", {0, 380}, {520, 64}, 46, "POPUP_CONTINUE_TITLE");
  BuildCountDown(*panel, *popup);
  BuildScoreByNextTier(*panel, *popup);
  BuildButtons(*panel, *popup);
}

}  // namespace

void RegisterContinueTemplate() {
  // The name is taken from PopupTypeName rather than written out, so the template's key follows
  // the popup type.
  engine::Templates::Register(std::string(PopupTypeName(PopupType::PopupContinueGame)), BuildContinue);
}
