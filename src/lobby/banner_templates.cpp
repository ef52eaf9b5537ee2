/*
 * Builds the object trees of the banners and the new-song popup in code and registers the builders
 * under names. A builder adds the component to the root it is given, lays out the children and
 * stores the parts the component works with in its fields. Both banners share BannerFrame for the
 * sliding view, panel and icon. Registration has to come before BannerManager opens a banner,
 * which asks for its templates by name.
 */
#include "lobby/banner_templates.h"

#include "engine/core/templates.h"
#include "lobby/banner_list.h"
#include "lobby/banner_quest_progress.h"
#include "lobby/banner_update_notification.h"
#include "lobby/ui_popup_new_song.h"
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

constexpr Vec2 kBannerSize{700, 110};

// The sliding view hangs from the canvas's top edge: hidden above it, shown just below.
GameObject* BannerFrame(GameObject& root, Banner& banner, UIArt::Kind icon) {
  root.transform().size = {engine::kCanvasWidth, engine::kCanvasHeight};
  // The origin is the canvas's centre, so half the height is its top edge. TopEdge has no height
  // itself, which makes MainView's y an offset from that edge, starting at kSlide, the hidden
  // position.
  GameObject* top = UILayout::Place(root, "TopEdge", {0, engine::kCanvasHeight / 2}, {kBannerSize.x, 0});
  GameObject* view = UILayout::Place(*top, "MainView", {0, Banner::kSlide}, kBannerSize);
  engine::Image* background = UILayout::Picture(*view, "Background", {0, 0}, kBannerSize, UIArt::Kind::Panel);
  background->raycastTarget = true;
  UILayout::Picture(*view, "Icon", {-300, 0}, {64, 64}, icon);
  banner.ObjectMainView = view;
  banner.BGRectTransform = background->gameObject();
  return view;
}

void BuildQuestBanner(GameObject& root) {
  auto* banner = root.AddComponent<BannerQuestProgress>();
  GameObject* view = BannerFrame(root, *banner, UIArt::Kind::IconQuest);
  // Positions are centres on a panel that runs from -350 to 350: the icon ends at -268, title and
  // goal span -260 to 140, the progress 190 to 330. Widening one column soon runs into the next.
  banner->TextTitle = LobbyLayout::Label(*view, "TextTitle", {-60, 22}, {400, 40}, 30, "", TextAlign::Left, UIArt::Accent);
  banner->TextDesc = LobbyLayout::Label(*view, "TextDesc", {-60, -20}, {400, 34}, 22, "", TextAlign::Left, UIArt::TextSoft);
  banner->TextProgress = LobbyLayout::Label(*view, "TextProgress", {260, 0}, {140, 50}, 32, "", TextAlign::Center);
}

void BuildUpdateBanner(GameObject& root) {
  auto* banner = root.AddComponent<BannerUpdateNotification>();
  GameObject* view = BannerFrame(root, *banner, UIArt::Kind::BadgeAlert);
  LobbyLayout::Label(*view, "Message", {-70, 0}, {380, 80}, 26, "BANNER_UPDATE_MESSAGE", TextAlign::Left)->wrap = true;
  UILayout::Button(*view, "ButtonUpdate", {245, 0}, {150, 64}, UILayout::ButtonStyle::Primary, "BANNER_UPDATE_BUTTON",
                   Call(*banner, &BannerUpdateNotification::PressGoToMarketButton));
}

void BuildNewSong(GameObject& root) {
  auto* popup = root.AddComponent<UIPopupNewSong>();
  GameObject* panel = reward_layout::Card(root, reward_layout::kNewSongCard);
  root.AddComponent<PopupOpenTweener>()->ObjMainPanel = panel;
  popup->ObjMainPanel = panel;
  UILayout::Picture(*panel, "Badge", {0, 360}, {124, 124}, UIArt::Kind::BadgeNote);
  UILayout::CloseButton(*panel, {248, 308}, Call(*popup, &UIPopupNewSong::OnEventClose));
  UILayout::Label(*panel, "Title", {0, 250}, {480, 60}, 42, "POPUP_NEW_SONG_TITLE")->wrap = false;
  UILayout::Label(*panel, "Message", {0, 190}, {520, 44}, 28, "POPUP_NEW_SONG_MESSAGE", UIArt::TextSoft);
  for (std::size_t i = 0; i < popup->TextNewSongTitles.size(); ++i) {
    // Rows are 56 high and 66 apart, leaving gaps of 10: the first three sit at 115, 49 and -17.
    // More titles bring the last row closer to the OK button, whose top edge is at -245.
    const float y = 115 - 66.0f * static_cast<float>(i);
    engine::Image* plate = UILayout::Picture(*panel, "Song" + std::to_string(i), {0, y}, {480, 56}, UIArt::Kind::RoundedWhite);
    plate->color = Color::Hex(0xffffff, 0.08f);
    popup->TextNewSongTitles[i] = LobbyLayout::Label(*plate->gameObject(), "Title", {0, 0}, {460, 50}, 28, "", TextAlign::Center);
  }
  UILayout::Button(*panel, "ButtonOK", {0, -290}, {240, 90}, UILayout::ButtonStyle::Primary, "COMMON_OK",
                   Call(*popup, &UIPopupNewSong::OnEventClose));
}

}  // namespace

void RegisterBannerTemplates() {
  using engine::Templates;
  // These names are keys: "BannerList" has to equal BannerManager's PrefabBannerList, and the two
  // banner names the entries of BannerList::listBannerObject.
  Templates::Register("BannerList", [](GameObject& root) { root.AddComponent<BannerList>(); });
  Templates::Register("BannerQuestProgress", BuildQuestBanner);
  Templates::Register("BannerUpdateNotification", BuildUpdateBanner);
  RegisterPopupTemplate(PopupType::PopupNewSong, BuildNewSong);
}
