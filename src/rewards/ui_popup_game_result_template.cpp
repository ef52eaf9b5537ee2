/*
 * Builds the result popup and its two tier effects in code and registers them under the names they
 * are created by. BuildResult adds the popup component first, then lays out the card from top to
 * bottom, storing the widgets that the popup changes in its fields and binding the buttons to its
 * handlers. Texts built empty are filled when the popup receives its round. The registration has
 * to run before a result is opened.
 */
#include <string>

#include "engine/core/ease.h"
#include "engine/core/templates.h"
#include "engine/core/tween.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_tweens.h"
#include "rewards/reward_templates.h"
#include "rewards/ui_popup_game_result.h"
#include "ui/popup_open_tweener.h"
#include "ui/popup_type.h"
#include "ui/reward_layout.h"

using engine::GameObject;
using engine::Vec2;
using Style = UILayout::ButtonStyle;
using reward_layout::Call;

namespace {

// The card keeps its top clear of a banner that slides in over it.
constexpr Vec2 kPanel{640, 1060};
// Positions are offsets from the parent's centre, with y growing upward. The card reaches from 530
// to -530, so the title's top edge at 460 + 30 = 490 and the lower buttons' bottom edge at -450 -
// 48 = -498 stay inside.
constexpr float kTierY = 285;
constexpr float kTierGap = 150;
constexpr Vec2 kStar{120, 120};
constexpr Vec2 kCrown{130, 112};

// Three unlit icons; their objects are where the lit ones appear.
GameObject* TierIcons(GameObject& panel, const char* name, UIArt::Kind kind, Vec2 size,
                      std::array<engine::Ref<GameObject>, 3>& positions) {
  GameObject* group = UILayout::Place(panel, name, {0, kTierY}, {kPanel.x, 160});
  for (int j = 0; j < 3; ++j) {
    const float lift = j == 1 ? 24.0f : 0.0f;  // the middle one sits higher
    // The places run from left to right at x = -150, 0 and 150, the order in which PlayEffectTier
    // lights them. Stars 120 wide leave 30 between them, crowns 130 wide leave 20.
    positions[j] =
        UILayout::Picture(*group, "Icon" + std::to_string(j + 1), {(j - 1) * kTierGap, lift}, size, kind)->gameObject();
  }
  return group;
}

// Both backgrounds and all three buttons are built active on the same spots. SetRecommendSong
// decides which of them stay visible, so a new variant has to be switched there too.
void BuildRecommend(GameObject& panel, UIPopupGameResult& popup) {
  GameObject* box = UILayout::Place(panel, "RecommendSong", {0, -235}, {560, 180});
  popup.objRecommendSong = box;
  popup.ObjRecommendSongBackPlay =
      reward_layout::Box(*box, "BackPlay", {0, 0}, {560, 180}, engine::Color::Hex(0x7fe3c2, 0.14f))->gameObject();
  popup.ObjRecommendSongBackUnlock =
      reward_layout::Box(*box, "BackUnlock", {0, 0}, {560, 180}, engine::Color::Hex(0xffc65c, 0.14f))->gameObject();
  UILayout::Label(*box, "Header", {-90, 58}, {360, 40}, 26, "POPUP_RESULT_RECOMMEND", UIArt::Accent)->align =
      engine::TextAlign::Left;
  engine::Text* title = UILayout::Label(*box, "Title", {-90, 6}, {360, 56}, 34, "");
  title->align = engine::TextAlign::Left;
  popup.textRecommendSongTitle = title;
  engine::Text* composer = UILayout::Label(*box, "Composer", {-90, -42}, {360, 40}, 24, "", UIArt::TextSoft);
  composer->align = engine::TextAlign::Left;
  popup.textRecommendSongComposer = composer;

  // The texts are 360 wide around x = -90 and end at 90; the button starts at 180 - 85 = 95.
  // Widening either makes them overlap.
  const Vec2 at{180, 0}, size{170, 84};
  popup.btnRecommedSongPlay = UILayout::Button(*box, "ButtonPlay", at, size, Style::Primary, "COMMON_PLAY",
                                               Call(popup, &UIPopupGameResult::OnPressButtonRecommendSongPlay))
                                  ->gameObject();
  GameObject* unlock = UILayout::Button(*box, "ButtonUnlock", at, size, Style::Primary, "",
                                        Call(popup, &UIPopupGameResult::OnPressButtonRecommendSongUnlockJewel))
                           ->gameObject();
  // The price is a child of the jewel button, so it appears and disappears with it.
  popup.txtRecommendSongPrice = reward_layout::JewelAmount(*unlock, "Price", {-6, 2}, 44, UIArt::TextOnAccent);
  popup.btnRecommedSongUnlock = unlock;
  popup.btnRecommedSongUnlockAd =
      UILayout::Button(*box, "ButtonUnlockAd", at, size, Style::Secondary, "COMMON_WATCH_AD",
                       Call(popup, &UIPopupGameResult::OnPressButtonRecommendUnlockAd))
          ->gameObject();
}

void BuildResult(GameObject& root) {
  auto* popup = root.AddComponent<UIPopupGameResult>();
  GameObject* panel = reward_layout::Card(root, kPanel);
  root.AddComponent<PopupOpenTweener>()->ObjMainPanel = panel;

  UILayout::Label(*panel, "Title", {0, 460}, {500, 60}, 44, "POPUP_RESULT_TITLE");
  popup->textMusicName = UILayout::Label(*panel, "MusicName", {0, 400}, {560, 50}, 30, "", UIArt::TextSoft);

  // Stars and crowns share one place on the card. The crowns start hidden, and PlayEffectTier
  // picks the row that fits the tier.
  popup->ObjIconsStar = TierIcons(*panel, "IconsStar", UIArt::Kind::StarEmpty, kStar, popup->PosStars);
  popup->ObjIconsCrown = TierIcons(*panel, "IconsCrown", UIArt::Kind::CrownEmpty, kCrown, popup->PosCrowns);
  popup->ObjIconsCrown->SetActive(false);

  UILayout::Label(*panel, "ScoreHeader", {0, 182}, {400, 40}, 28, "POPUP_RESULT_SCORE", UIArt::TextSoft);
  popup->textScore = UILayout::Label(*panel, "Score", {0, 112}, {500, 100}, 92, "");
  GameObject* newBest = reward_layout::Box(*panel, "NewBest", {205, 167}, {150, 46}, UIArt::Accent)->gameObject();
  UILayout::Label(*newBest, "Label", {0, 0}, {150, 46}, 24, "COMMON_NEW_BEST", UIArt::TextOnAccent);
  popup->iconNewBest = newBest;
  popup->textBestScore = UILayout::Label(*panel, "BestScore", {0, 42}, {400, 40}, 28, "", UIArt::TextSoft);

  reward_layout::Box(*panel, "RewardBack", {0, -55}, {560, 130});
  UILayout::Label(*panel, "RewardHeader", {-150, -25}, {220, 40}, 26, "POPUP_RESULT_REWARD", UIArt::TextSoft);
  popup->textRewardJewel = reward_layout::JewelAmount(*panel, "Reward", {-150, -75}, 56);
  GameObject* doubling = UILayout::Place(*panel, "DoubleByAD", {140, -55}, {250, 100});
  engine::Button* ad = UILayout::Button(*doubling, "Button", {0, 0}, {250, 100}, Style::Secondary, "",
                                        Call(*popup, &UIPopupGameResult::OnPressDoubleJewelByAD));
  UILayout::Label(*ad->gameObject(), "Label", {0, 22}, {240, 36}, 24, "POPUP_RESULT_DOUBLE_BY_AD");
  UILayout::Picture(*ad->gameObject(), "Jewel", {-40, -20}, {36, 36}, UIArt::Kind::Jewel);
  // The amount must stay exactly two levels below the DoubleByAD group, here through the button.
  // The popup hides the offer by climbing from this text to its parent's parent, so another level
  // in between would make it hide the wrong object.
  engine::Text* extra = UILayout::Label(*ad->gameObject(), "Extra", {25, -20}, {100, 40}, 32, "", UIArt::Accent);
  extra->align = engine::TextAlign::Left;
  popup->textRewardDoubleJewelByAD = extra;

  GameObject* like = UILayout::Place(*panel, "ToggleLike", {-170, -365}, {260, 70});
  UILayout::Picture(*like, "Off", {-95, 0}, {52, 48}, UIArt::Kind::IconHeartEmpty);
  // Lies over the empty heart at the same place and size and serves as the toggle's graphic, so
  // the filled heart covers the outline while the toggle is on.
  engine::Image* on = UILayout::Picture(*like, "On", {-95, 0}, {52, 48}, UIArt::Kind::IconHeart);
  UILayout::Label(*like, "Label", {35, 0}, {200, 50}, 28, "POPUP_RESULT_LIKE")->align = engine::TextAlign::Left;
  like->AddComponent<engine::Image>()->color = engine::Color::Hex(0xffffff, 0.0f);  // the touch area
  auto* toggle = like->AddComponent<engine::Toggle>();
  toggle->SetGraphic(on);
  // The starting state is set silently and before the listener is added, so building the popup
  // never reaches OnPressToggleLike, which would change and save the song's like.
  toggle->SetIsOnWithoutNotify(false);
  toggle->onValueChanged.AddListener(Call(*popup, &UIPopupGameResult::OnPressToggleLike));
  popup->ToggleLikeSong = toggle;

  BuildRecommend(*panel, *popup);

  // Enter plays the song again, as the desktop's players expect of a result.
  UILayout::Button(*panel, "ButtonRetry", {-140, -450}, {250, 96}, Style::Secondary, "POPUP_RESULT_RETRY",
                   Call(*popup, &UIPopupGameResult::OnPressButtonRetry))
      ->focusFirst = true;
  UILayout::Button(*panel, "ButtonLobby", {140, -450}, {250, 96}, Style::Primary, "POPUP_RESULT_LOBBY",
                   Call(*popup, &UIPopupGameResult::OnPressButtonGoToLobby));
}

// A lit icon that lands on its place with a flash.
void BuildTierEffect(GameObject& root, UIArt::Kind kind, Vec2 size) {
  root.transform().size = size;
  engine::Image* icon = UILayout::Picture(root, "Lit", {0, 0}, size, kind);
  GameObject* o = icon->gameObject();
  // Starts at 2.2 times its size and fully transparent. The fade is done after 0.2 seconds, before
  // the scaling ends at 0.35, so the icon is solid as it lands; OutBack overshoots a little before
  // it settles. The next icon follows after 0.3 seconds, while this one is still settling.
  o->transform().localScale = {2.2f, 2.2f};
  icon->color.a = 0;
  engine::ScaleTo(o, {1, 1}, 0.35f).SetEase(engine::Ease::OutBack).SetUnscaled();
  engine::FadeTo(icon, 1, 0.2f).SetUnscaled();
}

}  // namespace

void RegisterResultTemplates() {
  // The key comes from PopupTypeName, so it follows the popup type and is not spelled out a second
  // time.
  engine::Templates::Register(std::string(PopupTypeName(PopupType::PopupGameResult)), BuildResult);
  // This name and the crown's below must match prefabStarEffect and prefabCrownEffect in the
  // popup, which creates the effects by these strings.
  engine::Templates::Register("ResultStarEffect",
                              [](GameObject& root) { BuildTierEffect(root, UIArt::Kind::Star, kStar); });
  engine::Templates::Register("ResultCrownEffect",
                              [](GameObject& root) { BuildTierEffect(root, UIArt::Kind::Crown, kCrown); });
}
