// Han characters are drawn as the language served writes them: the same
// character differs between Japanese, Simplified and Traditional Chinese.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/localizing_string_manager.h"
#include "engine/render/frame_render_backend.h"
#include "engine/runtime/engine.h"
#include "support/game/offscreen_game.h"

namespace {

// "直" and "骨" are drawn differently in each of the three.
std::vector<std::uint32_t> HanDrawnIn(testing_support::OffscreenGame& game, const char* language) {
  LocalizingStringManager::Inst()->SetLanguage(language);
  auto& backend = dynamic_cast<engine::FrameRenderBackend&>(game.engine().renderer());
  engine::TextDraw draw;
  draw.text = "直骨";
  draw.fontSize = 200;
  draw.color = engine::Color::White();
  draw.size = {engine::kCanvasWidth, engine::kCanvasHeight};
  backend.BeginFrame(engine::Color::Black());
  backend.DrawText(draw);
  backend.EndFrame();
  return backend.ReadFrame().value().rgba;
}

TEST(HanFormsTest, TheLanguageServedPicksTheFormsOfItsHanCharacters) {
  testing_support::OffscreenGame game("lumo-han");
  ASSERT_TRUE(game.started());
  const std::vector<std::uint32_t> simplified = HanDrawnIn(game, "zh-CN");
  const std::vector<std::uint32_t> japanese = HanDrawnIn(game, "ja");
  const std::vector<std::uint32_t> traditional = HanDrawnIn(game, "zh-TW");
  EXPECT_NE(japanese, simplified);
  EXPECT_NE(traditional, simplified);
  EXPECT_NE(traditional, japanese);
  EXPECT_EQ(HanDrawnIn(game, "en"), simplified) << "languages without Han of their own draw the Simplified forms";
}

}  // namespace
