/*
 * Fills the window margins beside the canvas while a round is on. BuildRoundSides makes both sides
 * once, writes the song's title and composer, and hands the remaining parts to the RoundSides
 * component. From then on Update places the sides against the window and copies score, tier and
 * held keys from the running game. Score and tier are compared with the values last shown, so text
 * and sprites change only when they do; the key colours are set on each update.
 */
#include "play/round_sides.h"

#include <string>

#include "charts/song_parser.h"
#include "engine/render/render_backend.h"
#include "engine/runtime/services.h"
#include "engine/ui/window_span.h"
#include "play/game_manager.h"
#include "play/lane_key_presses.h"
#include "play/lane_keys.h"
#include "ui/ui_art.h"
#include "ui/ui_layout.h"

namespace {

constexpr engine::Vec2 kMark{72, 72};

// The sprite of tier mark `i` (0 to 2) at `tier`: a crown once endless earned it, else a star, lit once earned.
UIArt::Kind MarkAt(int i, int tier) {
  // Tier 1 gives star, star, empty; tier 4 gives crown, crown, star. Below 0 all three stay empty.
  if (tier >= 3 + i) return UIArt::Kind::Crown;
  return tier >= i ? UIArt::Kind::Star : UIArt::Kind::StarEmpty;
}

}  // namespace

void RoundSides::Update() {
  Place();
  Show();
}

void RoundSides::Place() const {
  const engine::CanvasArea shown =
      engine::Services::renderer ? engine::Services::renderer->ShownArea() : engine::CanvasArea{};
  // A window showing canvas x from -500 has a left margin of 500: the side fits its 420 units and
  // is centred 250 beyond the canvas's left edge.
  const float leftMargin = -shown.min.x, rightMargin = shown.max.x - engine::kCanvasWidth;
  // Positions are the canvas's: its centre is the origin.
  if (engine::GameObject* side = left.Get()) {
    side->SetActive(leftMargin >= kSideWidth);
    side->transform().localPosition = {-engine::kCanvasWidth / 2 - leftMargin / 2, 0};
  }
  if (engine::GameObject* side = right.Get()) {
    side->SetActive(rightMargin >= kSideWidth);
    side->transform().localPosition = {engine::kCanvasWidth / 2 + rightMargin / 2, 0};
  }
}

void RoundSides::Show() {
  const GameManager* game = GameManager::Exists() ? GameManager::Inst() : nullptr;
  if (!game) return;
  // The shown values start at -1 and -2, so a first score of 0 and a tier of -1 are still drawn.
  if (score && game->curScore != shownScore_) {
    shownScore_ = game->curScore;
    score->text = std::to_string(shownScore_);
  }
  if (game->tier != shownTier_) {
    shownTier_ = game->tier;
    for (int i = 0; i < static_cast<int>(marks.size()); ++i) {
      if (engine::Image* mark = marks[static_cast<std::size_t>(i)].Get()) {
        mark->sprite = UIArt::Inst()->Get(MarkAt(i, shownTier_), kMark);
      }
    }
  }
  for (int lane = 0; lane < static_cast<int>(keys.size()); ++lane) {
    if (engine::Image* key = keys[static_cast<std::size_t>(lane)].Get()) {
      key->color = LaneKeyPresses::IsHeld(lane) ? UIArt::Accent : UIArt::TextSoft;
    }
  }
}

void BuildRoundSides(engine::GameObject& canvas) {
  engine::GameObject* sides = UILayout::Place(canvas, "Sides", {0, 0}, {0, 0});
  sides->AddComponent<engine::WindowSpan>();
  // The component sits on the parent of both sides; Place switches only the children on and off.
  auto* view = sides->AddComponent<RoundSides>();

  constexpr float kWidth = RoundSides::kSideWidth - 40;
  engine::GameObject* left = UILayout::Place(*sides, "Left", {0, 0}, {kWidth, 600});
  const Music& song = SongParser::Inst()->ChosenSong();
  view->title = UILayout::Label(*left, "Title", {0, 200}, {kWidth, 140}, 48, "");
  view->title->text = song.musicTitle;
  view->composer = UILayout::Label(*left, "Composer", {0, 100}, {kWidth, 60}, 32, "", UIArt::TextSoft);
  view->composer->text = song.musicComposer;
  view->score = UILayout::Label(*left, "Score", {0, -20}, {kWidth, 120}, 96, "");
  view->score->wrap = false;
  for (int i = 0; i < 3; ++i) {
    view->marks[static_cast<std::size_t>(i)] =
        UILayout::Picture(*left, "Mark" + std::to_string(i), {(i - 1) * 90.0f, -150}, kMark, UIArt::Kind::StarEmpty);
  }
  view->left = left;

  engine::GameObject* right = UILayout::Place(*sides, "Right", {0, 0}, {kWidth, 600});
  const auto names = LaneKeys::KeyNames();
  engine::GameObject* caps = UILayout::KeyCaps(*right, "Keys", {0, 0}, 84, names);
  for (std::size_t lane = 0; lane < view->keys.size(); ++lane) {
    // Relies on the key caps being children in lane order, at least one for each entry of `keys`.
    view->keys[lane] = caps->Children()[lane]->GetComponent<engine::Image>();
  }
  view->right = right;
}
