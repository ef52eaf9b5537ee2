/*
 * Builds the two loading overlays and registers their builders as templates. Each builder sizes
 * the root to the canvas, adds the overlay component, lays the panels out under the root and then
 * stores the parts in the component's public fields. The component works only on what it is handed
 * there, so a part that is renamed or moved must still be assigned at the end.
 */
#include "ui/overlay_templates.h"

#include "engine/core/templates.h"
#include "engine/core/tween.h"
#include "engine/render/render_backend.h"
#include "engine/ui/canvas_group.h"
#include "ui/ui_layout.h"
#include "ui/ui_modal_loading.h"
#include "ui/ui_scene_loading.h"

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr Vec2 kScreen{engine::kCanvasWidth, engine::kCanvasHeight};

// A spinner turning for as long as it lives, and the loading text under it.
void AddSpinner(GameObject& parent, Vec2 at) {
  // One turn takes 1.2 s and repeats without end, unscaled so that it also runs while game time is
  // paused.
  GameObject* spinner = UILayout::Picture(parent, "Spinner", at, {120, 120}, UIArt::Kind::Spinner)->gameObject();
  engine::RotateTo(spinner, -360, 1.2f).SetLoops(-1).SetUnscaled();
  UILayout::Label(parent, "Loading", at - Vec2{0, 110}, {600, 60}, 36, "COMMON_LOADING")->wrap = false;
}

engine::CanvasGroup* AddPanel(GameObject& root, const char* name) {
  GameObject* panel = UILayout::Place(root, name, {0, 0}, kScreen);
  return panel->AddComponent<engine::CanvasGroup>();
}

void BuildSceneLoading(GameObject& root) {
  root.transform().size = kScreen;
  auto* overlay = root.AddComponent<UISceneLoading>();

  engine::CanvasGroup* loading = AddPanel(root, "PanelLoading");
  GameObject& l = *loading->gameObject();
  // The backdrop takes the touches, so they do not reach the scene behind it.
  UILayout::Picture(l, "Backdrop", {0, 0}, kScreen, UIArt::Kind::Backdrop)->raycastTarget = true;
  AddSpinner(l, {0, 40});
  // Under the spinner's label: at the foot it would cross the lobby's footer links as the overlay fades.
  engine::Text* version = UILayout::Label(l, "Version", {0, -150}, {680, 50}, 26, "", UIArt::TextSoft);

  engine::CanvasGroup* color = AddPanel(root, "PanelColor");
  auto* fill = UILayout::Place(*color->gameObject(), "ImageColorFade", {0, 0}, kScreen)->AddComponent<engine::Image>();

  // The order matters: the loading panel is element 0 and the colour panel element 1.
  overlay->PanelsGroupChangeEffect = {loading, color};
  overlay->ImageColorFade = fill;
  overlay->textVersion = version;
}

void BuildModalLoading(GameObject& root) {
  root.transform().size = kScreen;
  auto* modal = root.AddComponent<UIModalLoading>();
  engine::CanvasGroup* panel = AddPanel(root, "Panel");
  UILayout::Blocker(*panel->gameObject(), "Dim");
  AddSpinner(*panel->gameObject(), {0, 0});
  modal->PanelObject = panel;
}

}  // namespace

void RegisterOverlayTemplates() {
  engine::Templates::Register("SceneLoading", BuildSceneLoading);
  engine::Templates::Register("ModalLoading", BuildModalLoading);
}
