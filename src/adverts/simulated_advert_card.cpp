/*
 * Builds the advert card under the given parent: a dimmed root of canvas size, a panel with its
 * texts, a shrunken title screen as the clip, and a gauge that shares its corner with the close
 * button. The count-down itself runs in UIPopupRewardAd, which is only handed its time, gauge,
 * label and button here. onClosed hangs on the close button, so the end of the count-down alone
 * does not trigger it.
 */
#include "adverts/simulated_advert_card.h"

#include "adverts/ui_popup_reward_ad.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render_backend.h"
#include "engine/ui/rect_mask.h"
#include "ui/title_screen.h"
#include "ui/ui_layout.h"

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr Vec2 kCard{640, 1080};
constexpr float kVideoScale = 0.6f;

}  // namespace

GameObject* ShowSimulatedAdvertCard(GameObject& parent, const SimulatedAdvert& advert, std::function<void()> onClosed) {
  GameObject* root =
      UILayout::Place(parent, kSimulatedAdvertCardName, {0, 0}, {engine::kCanvasWidth, engine::kCanvasHeight});
  root->SetActive(false);  // wired whole before anything wakes
  UILayout::Blocker(*root, "Dim");
  GameObject* card = UILayout::Picture(*root, "Card", {0, 0}, kCard, UIArt::Kind::Panel)->gameObject();
  card->GetComponent<engine::Image>()->raycastTarget = true;

  UILayout::Label(*card, "Playing", {-60, kCard.y / 2 - 64}, {440, 56}, 32, advert.headlineKey, UIArt::TextSoft)
      ->align = engine::TextAlign::Left;

  // The "video": the title art, shrunk and clipped to the screen of the card.
  GameObject* video =
      UILayout::Place(*card, "Video", {0, 10}, Vec2{engine::kCanvasWidth, engine::kCanvasHeight} * kVideoScale);
  video->AddComponent<engine::RectMask>();
  GameObject* clip = video->AddChild("Clip");
  BuildTitleScreen(*clip);
  // The object with the mask already has 0.6 of the canvas size, so the scale goes on its child
  // alone; on both, the picture would shrink twice.
  clip->transform().localScale = {kVideoScale, kVideoScale};

  UILayout::Label(*card, "Footer", {0, -kCard.y / 2 + 70}, {kCard.x - 80, 60}, 32, advert.footerKey);

  auto* countdown = card->AddComponent<UIPopupRewardAd>();
  // A time of 0 skips the count-down loop, and the close button appears as soon as the component
  // starts.
  countdown->SetQuitTime(advert.seconds);
  // For the 640 by 1080 card this is (260, 480). Gauge and close button can share the spot because
  // the gauge is hidden when the button appears.
  const Vec2 corner{kCard.x / 2 - 60, kCard.y / 2 - 60};
  engine::Image* gauge = UILayout::Picture(*card, "Gauge", corner, {76, 76}, UIArt::Kind::Ring);
  gauge->fillMethod = engine::FillMethod::Radial360;
  countdown->imgGaugeTime = gauge;
  countdown->textRemainTime = UILayout::Label(*gauge->gameObject(), "Seconds", {0, 0}, {76, 76}, 34, "");
  // The close handler asks this reference whether the card still exists before destroying it, and
  // holds onClosed by value because it runs long after this function has returned.
  engine::Ref<GameObject> self(root);
  countdown->btnClose = UILayout::CloseButton(*card, corner, [self, onClosed] {
                          if (GameObject* shown = self.Get()) engine::World::Current().Destroy(shown);
                          if (onClosed) onClosed();
                        })->gameObject();
  countdown->btnClose->SetActive(false);  // no way out until the count-down has run
  root->SetActive(true);
  return root;
}
