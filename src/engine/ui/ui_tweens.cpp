/*
 * Builds tweens that read and write one float of a component through a getter and a setter,
 * leaving the running to TweenFloat. The component is dereferenced at once, so it must not be
 * null.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace engine {

// The lambdas run only while the component lives: the tween dies with it.
TweenHandle FadeTo(Graphic* g, float alpha, float duration) {
  // Writes only the alpha of color; the graphic's tint, which Selectable uses for its feedback, is
  // left alone.
  return TweenFloat(g, g->gameObject(), [g] { return g->color.a; }, [g](float v) { g->color.a = v; }, alpha, duration);
}

TweenHandle FadeTo(CanvasGroup* group, float alpha, float duration) {
  return TweenFloat(group, group->gameObject(), [group] { return group->alpha; },
                    [group](float v) { group->alpha = v; }, alpha, duration);
}

TweenHandle FillTo(Image* image, float fillAmount, float duration) {
  return TweenFloat(image, image->gameObject(), [image] { return image->fillAmount; },
                    [image](float v) { image->fillAmount = v; }, fillAmount, duration);
}

}  // namespace engine
