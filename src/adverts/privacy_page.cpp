/*
 * Builds the privacy page as a blocker over the given layer with a panel of texts on it. Its two
 * buttons and the back key share one closing action, which destroys the page.
 */
#include "adverts/privacy_page.h"

#include "data/prefs.h"
#include "engine/core/world.h"
#include "ui/back_key_action.h"
#include "ui/sound_sfx.h"
#include "ui/ui_layout.h"

using engine::GameObject;

engine::GameObject* ShowPrivacyPage(GameObject& layer) {
  // A repeated request gets the page already up, so two never lie on one another.
  if (GameObject* shown = layer.Find(kPrivacyPageName)) return shown;
  GameObject* page = UILayout::Blocker(layer, kPrivacyPageName);
  GameObject* panel = UILayout::Picture(*page, "Panel", {0, 0}, {640, 940}, UIArt::Kind::Panel)->gameObject();
  UILayout::Label(*panel, "Title", {0, 390}, {520, 80}, 48, "PRIVACY_PAGE_TITLE", UIArt::Accent)->wrap = false;
  UILayout::Label(*panel, "Body", {0, 90}, {540, 480}, 30, "PRIVACY_PAGE_BODY")->align = engine::TextAlign::Left;
  engine::Text* folder = UILayout::Label(*panel, "Folder", {0, -140}, {540, 90}, 24, "", UIArt::TextSoft);
  folder->align = engine::TextAlign::Left;
  // The folder depends on the computer, so its path is written straight into the label.
  folder->text = Prefs::Folder().string();
  const auto close = [page] {
    SoundSFX::Play(SFXIndex::Click);
    engine::World::Current().Destroy(page);
  };
  UILayout::Button(*panel, "ButtonOK", {0, -380}, {300, 96}, UILayout::ButtonStyle::Primary, "COMMON_CLOSE", close);
  UILayout::CloseButton(*panel, {270, 420}, close);
  page->AddComponent<BackKeyAction>()->onBack = close;
  return page;
}
