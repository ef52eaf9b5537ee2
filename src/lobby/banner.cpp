/*
 * Plays a banner's life as two chained routines: Start places the view at its offset and runs
 * ShowBanner, which slides it in, rests and hands over to HideBanner, which slides it out, tells
 * the listeners of `closed` and destroys the object. Update meanwhile keeps the background's width
 * in step with the canvas.
 */
#include "lobby/banner.h"

#include "engine/core/tween.h"
#include "engine/core/world.h"
#include "engine/render/render_backend.h"
#include "ui/sound_sfx.h"

using engine::Vec2;

Vec2 Banner::HorizontalEdges(Vec2 screen) {
  return screen.x > screen.y ? Vec2{kLandscapeInset, -kLandscapeInset} : Vec2{0, 0};
}

void Banner::Start() {
  fromY = kSlide;
  transform().localPosition = {0, 0};
  if (engine::GameObject* view = ObjectMainView.Get()) view->transform().localPosition = {0, kSlide};
  // Read once, before Update first overwrites the width; taking it anew each frame would subtract
  // the inset again and again.
  if (engine::GameObject* background = BGRectTransform.Get()) fullWidth_ = background->transform().size.x;
  StartRoutine(ShowBanner());
}

void Banner::Update() {
  engine::GameObject* background = BGRectTransform.Get();
  if (!background) return;
  // The game's screen is its canvas; a landscape canvas would inset the banner on both sides.
  const Vec2 edges = HorizontalEdges({engine::kCanvasWidth, engine::kCanvasHeight});
  resizePosMin.x = edges.x;
  resizePosMax.x = edges.y;
  // The right offset is negative, so both narrow the background: in landscape, a width of 800
  // becomes 800 - 300 - 300 = 200.
  background->transform().size.x = fullWidth_ - resizePosMin.x + resizePosMax.x;
}

engine::Routine Banner::ShowBanner() {
  if (engine::GameObject* view = ObjectMainView.Get()) {
    engine::MoveTo(view, {0, -fromY}, tweenValueInTime).SetEase(engine::Ease::OutCubic);
  }
  SoundSFX::Play(SFXIndex::GetJewelInShop1);
  co_await engine::Seconds{tweenValueInTime};
  isShowing = true;
  co_await engine::Seconds{tweenValueShowingTime};
  isShowing = false;
  // The flag is read once, after the rest; if it is set by then, the banner stays and HideBanner
  // is not started from here.
  if (!stopShowDelay) StartRoutine(HideBanner());
}

engine::Routine Banner::HideBanner() {
  if (engine::GameObject* view = ObjectMainView.Get()) {
    engine::MoveTo(view, {0, fromY}, tweenValueOutTime).SetEase(engine::Ease::InCubic);
  }
  // The two waits add up to the slide's length: of 0.45 s, the sound comes after 0.1125 s and the
  // end 0.3375 s later.
  co_await engine::Seconds{tweenValueOutTime * 0.25f};
  SoundSFX::Play(SFXIndex::GetJewelInShop1);
  co_await engine::Seconds{tweenValueOutTime * 0.75f};
  CloseBanner();
  engine::World::Current().Destroy(gameObject());
}

void Banner::CloseBanner() { closed.Invoke(); }
