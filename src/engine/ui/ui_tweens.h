#pragma once
#include "engine/core/tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;

// Tweens of UI values; each dies with its component.
// The colour's alpha of an image or a text.
TweenHandle FadeTo(Graphic* graphic, float alpha, float duration);
TweenHandle FadeTo(CanvasGroup* group, float alpha, float duration);
TweenHandle FillTo(Image* image, float fillAmount, float duration);

}  // namespace engine
