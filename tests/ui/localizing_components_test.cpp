/*
 * Puts localized text and picture components into a small engine world, runs it for a frame and
 * checks what they leave in the label or image beside them. The text cases read a sheet written
 * into a temporary folder, while the picture cases depend on the locale variables instead. Either
 * input has to be in place before the frame runs, because the components look it up then and the
 * checks read the result straight afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/localizing_string_manager.h"
#include "data/mono_singleton.h"
#include "engine/base/log.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "lang_sheet_folder.h"
#include "locale_environment.h"
#include "ui/localizing_font.h"
#include "ui/localizing_image_selector.h"
#include "ui/localizing_text.h"

namespace {

class LocalizingTextTest : public ::testing::Test {
 protected:
  // A unit test builds no start-up: the managers it asks for are made as it first asks.
  MissingManagersAnswer managersOnDemand_{MissingManagers::Answer::Make};

  void SetUp() override {
    // Fixture members are built before SetUp runs, so the resource root already points at the
    // temporary folder. The sheet is written before the manager is asked for, so that a manager
    // made by that call finds these rows.
    folder.Write(SheetOf({{"POPUP_QUIT_TITLE", "退出游戏"}, {"EMPTY_CELL", ""}}));
    LocalizingStringManager::Inst();
  }
  engine::GameObject* MakeLabel(const std::string& key, const std::string& sceneText) {
    engine::GameObject* object = scene.CreateObject("Label");
    object->AddComponent<engine::Text>()->text = sceneText;
    object->AddComponent<LocalizingText>()->StringKey = key;
    return object;
  }

  // Declared before the world and so destroyed after it: the components go first, then the old
  // root is put back and the folder removed.
  LangSheetFolder folder;
  engine::World world;
  engine::Scene& scene = world.CreateScene("Lobby");
};

TEST_F(LocalizingTextTest, StartWritesTheTableTextOrKeepsTheSceneText) {
  struct Case {
    const char* key;
    const char* shown;
    bool logged;
  } cases[] = {
      {"POPUP_QUIT_TITLE", "退出游戏", false},
      {"EMPTY_CELL", "english EMPTY_CELL", false},  // an empty cell: the English
      {"NO_SUCH_KEY", "Quit", true},
  };
  for (const auto& c : cases) {
    // A new capture for each row, so that a missing-key message from one row cannot count for
    // another.
    engine::LogCapture capture;
    engine::GameObject* label = MakeLabel(c.key, "Quit");
    world.Frame(1.0f / 60);
    EXPECT_EQ(label->GetComponent<engine::Text>()->text, c.shown) << c.key;
    EXPECT_EQ(capture.Contains(std::string("key is null : ") + c.key), c.logged) << c.key;
  }
}

TEST_F(LocalizingTextTest, RefreshFollowsAChangedKey) {
  engine::GameObject* label = MakeLabel("NO_SUCH_KEY", "Quit");
  world.Frame(1.0f / 60);
  auto* localizing = label->GetComponent<LocalizingText>();
  localizing->StringKey = "POPUP_QUIT_TITLE";
  // The label has had its first frame, so the new key is looked up by this call. The text is
  // compared without another frame, which means Refresh has to write it at once.
  localizing->Refresh();
  EXPECT_EQ(label->GetComponent<engine::Text>()->text, "退出游戏");
}

TEST_F(LocalizingTextTest, ElementsWithoutALabelStartQuietly) {
  engine::GameObject* bare = scene.CreateObject("Bare");
  bare->AddComponent<LocalizingText>()->StringKey = "POPUP_QUIT_TITLE";
  bare->AddComponent<LocalizingFont>();
  engine::GameObject* font = scene.CreateObject("FontOnly");
  font->AddComponent<engine::Text>()->text = "1234";
  font->AddComponent<LocalizingFont>();
  // Capturing starts after the objects are built, so the empty log speaks for the frame alone.
  engine::LogCapture capture;
  world.Frame(1.0f / 60);
  EXPECT_EQ(font->GetComponent<engine::Text>()->text, "1234");  // the font component never writes text
  EXPECT_TRUE(capture.Lines().empty());
}

class LocalizingImageSelectorTest : public ::testing::Test {
 protected:
  static engine::Sprite Picture(engine::TextureId texture, float width, float height) {
    engine::Sprite sprite;
    sprite.texture = texture;
    sprite.textureSize = {width, height};
    return sprite;
  }
  // The rectangle starts at 100 by 100, which is the size of none of the pictures, so a change to
  // native size shows. Without a Japanese picture that slot keeps its default sprite.
  engine::Image* MakeImage(bool nativeSize, bool withJapanese) {
    engine::GameObject* object = scene.CreateObject("Logo");
    object->transform().size = {100, 100};
    auto* image = object->AddComponent<engine::Image>();
    image->sprite = Picture(kScene, 300, 120);
    auto* selector = object->AddComponent<LocalizingImageSelector>();
    selector->setNativeSize = nativeSize;
    selector->SpriteKorean = Picture(kKorean, 320, 128);
    if (withJapanese) selector->SpriteJapanese = Picture(kJapanese, 256, 64);
    return image;
  }

  static constexpr engine::TextureId kScene = 1, kKorean = 2, kJapanese = 3;
  LocaleEnvironment environment;
  engine::World world;
  engine::Scene& scene = world.CreateScene("Lobby");
};

TEST_F(LocalizingImageSelectorTest, PictureFollowsTheDeviceLanguage) {
  struct Case {
    const char* lang;
    bool withJapanese, nativeSize;
    engine::TextureId shown;
    engine::Vec2 size;
  } cases[] = {
      {"ja_JP.UTF-8", true, false, kJapanese, {100, 100}},
      {"ja_JP.UTF-8", true, true, kJapanese, {256, 64}},
      {"ja_JP.UTF-8", false, true, kScene, {300, 120}},  // no Japanese picture: the scene's, at its size
      {"ko_KR.UTF-8", true, true, kKorean, {320, 128}},
      {"en_US.UTF-8", true, false, kScene, {100, 100}},
      {"en_US.UTF-8", true, true, kScene, {300, 120}},
      {"", true, false, kScene, {100, 100}},
  };
  // LC_ALL and LC_MESSAGES take precedence over LANG, so a value left by the machine running the
  // test would decide the language for every row. The environment member restores them afterwards.
  LocaleEnvironment::Set("LC_ALL", {});
  LocaleEnvironment::Set("LC_MESSAGES", {});
  for (const auto& c : cases) {
    LocaleEnvironment::Set("LANG", std::string(c.lang));
    engine::Image* image = MakeImage(c.nativeSize, c.withJapanese);
    world.Frame(1.0f / 60);
    EXPECT_EQ(image->sprite.texture, c.shown) << c.lang << " native " << c.nativeSize;
    EXPECT_EQ(image->transform().size.x, c.size.x) << c.lang << " native " << c.nativeSize;
    EXPECT_EQ(image->transform().size.y, c.size.y) << c.lang << " native " << c.nativeSize;
  }
}

TEST_F(LocalizingImageSelectorTest, PlainColourImageKeepsItsRectangle) {
  LocaleEnvironment::Set("LC_ALL", std::string("en_US.UTF-8"));
  engine::GameObject* object = scene.CreateObject("Panel");
  object->transform().size = {40, 50};
  object->AddComponent<engine::Image>();
  // Native size is asked for, but no sprite was assigned and there is no picture size to take, so
  // the 40 by 50 rectangle has to survive.
  object->AddComponent<LocalizingImageSelector>()->setNativeSize = true;
  world.Frame(1.0f / 60);
  EXPECT_EQ(object->transform().size.x, 40);
  EXPECT_EQ(object->transform().size.y, 50);
}

}  // namespace
