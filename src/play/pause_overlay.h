#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/platform/input_event.h"

class GameManager;

// What a paused round shows over the board, whether the window lost focus or
// the player pressed the pause key: resume, back to the lobby, and the keys
// that play the lanes. Leaving the round here pays nothing and stores nothing.
class PauseOverlay : public engine::Component {
 public:
  // P, and the keyboard's Pause key.
  static bool IsPauseKey(std::int32_t keycode);
  // The pause key: pauses a playing round, and leaves the card as Resume does.
  static void HandleKey(const engine::InputEvent& event);
  // What the pause key does, for the back key too.
  static void PauseOrResume();
  // Builds the overlay, hidden, as the last child of the game canvas.
  static PauseOverlay* Build(engine::GameObject& canvas, GameManager& game);
  // Paints its card, a band a frame, and its buttons' pictures, one a frame, for
  // building it inside a frame later.
  static engine::Routine PaintArtAhead();

  // After the round's pause: shows itself while the round is paused.
  void OnRoundPaused();
  // Leaves the card for the board, which waits on its resume button.
  void OnPressResume();
  void OnPressGotoLobby();
  bool IsShown() const { return gameObject()->activeSelf(); }

 protected:
  // Gone once the round plays again, whichever way it was resumed.
  void Update() override;

 private:
  // A press reaches the button only where a finger would: nothing lies over it.
  bool Reachable(const engine::GameObject* button) const;

  engine::Ref<GameManager> game_;
  engine::Ref<engine::GameObject> buttonResume_;
};
