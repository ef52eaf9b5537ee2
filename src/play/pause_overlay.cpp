/*
 * Shows a card over a paused round and turns the pause key into a pause or a resume. Build makes
 * the card hidden, OnRoundPaused reveals it once the model says paused, and Update takes it down
 * when that no longer holds. The key and the resume button both end in OnPressResume, so the same
 * checks guard both. Leaving for the lobby marks the round over before the scene changes.
 */
#include "play/pause_overlay.h"

#include <SDL2/SDL_keycode.h>

#include "adverts/ad_manager.h"
#include "engine/ui/event_system.h"
#include "play/board_rebuild.h"
#include "play/game_manager.h"
#include "play/lane_keys.h"
#include "play/tile_row.h"
#include "ui/scene_control_manager.h"
#include "ui/sound_sfx.h"
#include "ui/ui_layout.h"

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr Vec2 kPanel{560, 640};
constexpr Vec2 kButton{400, 110};

}  // namespace

bool PauseOverlay::IsPauseKey(std::int32_t keycode) {
  // A lane bound to P keeps its key.
  return keycode == SDLK_PAUSE || (keycode == SDLK_p && !LaneKeys::LaneOf(keycode));
}

void PauseOverlay::HandleKey(const engine::InputEvent& event) {
  if (event.type == engine::InputEvent::Type::KeyDown && IsPauseKey(event.key)) PauseOrResume();
}

// A playing round is paused; any other state is taken as a wish to resume. That needs the card
// shown and its resume button uncovered, so something lying over the button stops the key as well.
void PauseOverlay::PauseOrResume() {
  if (!GameManager::Exists()) return;
  GameManager& game = *GameManager::Inst();
  if (game.isPlaying) {
    game.PauseGame();
    return;
  }
  PauseOverlay* overlay = game.gameObject()->GetComponentInChildren<PauseOverlay>(true);
  if (overlay && overlay->IsShown() && overlay->Reachable(overlay->buttonResume_.Get())) overlay->OnPressResume();
}

// The kinds and sizes match those Build asks for, so change them together. The wait after each
// picture keeps the two buttons out of the same frame.
engine::Routine PauseOverlay::PaintArtAhead() {
  co_await UIArt::PaintAhead(UIArt::Kind::Panel, kPanel);
  for (UIArt::Kind button : {UIArt::Kind::PrimaryButton, UIArt::Kind::SecondaryButton}) {
    UIArt::Inst()->Get(button, kButton);
    co_await engine::NextFrame{};
  }
}

PauseOverlay* PauseOverlay::Build(GameObject& canvas, GameManager& game) {
  GameObject* root = UILayout::Blocker(canvas, "PauseOverlay");
  auto* overlay = root->AddComponent<PauseOverlay>();
  overlay->game_ = &game;
  GameObject* panel = UILayout::Picture(*root, "Panel", {0, 0}, kPanel, UIArt::Kind::Panel)->gameObject();
  UILayout::Label(*panel, "Title", {0, 230}, {480, 90}, 64, "GAME_PAUSE_TITLE", UIArt::Accent)->wrap = false;
  UILayout::Label(*panel, "KeysCaption", {0, 130}, {480, 60}, 30, "GAME_PAUSE_KEYS", UIArt::TextSoft);
  UILayout::KeyCaps(*panel, "LaneKeys", {0, 60}, 96, LaneKeys::KeyNames());
  // The button callbacks keep this Ref and test it on each press, rather than holding the raw
  // pointer.
  engine::Ref<PauseOverlay> self(overlay);
  overlay->buttonResume_ = UILayout::Button(*panel, "ButtonResume", {0, -70}, kButton, UILayout::ButtonStyle::Primary,
                                            "GAME_PAUSE_RESUME",
                                            [self] {
                                              if (PauseOverlay* o = self.Get()) o->OnPressResume();
                                            })
                               ->gameObject();
  UILayout::Button(*panel, "ButtonGotoLobby", {0, -200}, kButton, UILayout::ButtonStyle::Secondary,
                   "GAME_PAUSE_TO_LOBBY", [self] {
                     if (PauseOverlay* o = self.Get()) o->OnPressGotoLobby();
                   });
  root->SetActive(false);
  return overlay;
}

void PauseOverlay::OnRoundPaused() {
  const GameManager* game = game_.Get();
  // PauseRound may have declined, in bonus time or when nothing plays, and this is called all the
  // same; the flags tell whether the pause took hold.
  if (game && game->isPausing && !game->isPlaying) gameObject()->SetActive(true);
}

void PauseOverlay::Update() {
  const GameManager* game = game_.Get();
  if (!game || !game->isPausing || game->isPlaying) gameObject()->SetActive(false);
}

void PauseOverlay::OnPressResume() {
  GameManager* game = game_.Get();
  // Hiding the card makes a second press stop here, so one pause cannot start the round twice.
  if (!game || !IsShown()) return;
  gameObject()->SetActive(false);
  // The board stands on the resume button the pause left, until the player
  // presses it or its lane key: nothing scrolls before the player is ready.
  if (!board_rebuild::RowWithStartButton(*game)) game->OnPressButtonStart(game->gameMode);
}

void PauseOverlay::OnPressGotoLobby() {
  GameManager* game = game_.Get();
  // EndRound below sets isRoundOver, so the lobby is loaded once however often the button is
  // pressed.
  if (!game || !IsShown() || game->isRoundOver) return;
  SoundSFX::Play(SFXIndex::Click);
  // Given up with nothing banked: no result, no jewels, no best score.
  game->model().EndRound();
  gameObject()->SetActive(false);
  SceneControlManager::Inst()->LoadScene(SceneType::Lobby, SceneChangeEffect::None, engine::Color::Black());
  AdManager::instance()->ShowYuanSheng(false);
}

// Asks what a touch at the button's position would hit and accepts only something belonging to the
// button. With no event system or no button the answer is false.
bool PauseOverlay::Reachable(const GameObject* button) const {
  const engine::EventSystem* events = engine::EventSystem::Current();
  const GameObject* hit = events && button ? events->Raycast(button->transform().WorldPosition()) : nullptr;
  return hit && hit->IsDescendantOf(button);
}
