#pragma once
#include <functional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

// What a practice round shows on the game canvas: before the start, the tempo
// chooser (50 to 100 % of the song's tempo, in steps of 10); at the end, its
// own small result (tiles hit and missed) with the way back to the songs.
class PracticeScreen : public engine::Component {
 public:
  // Built hidden-result over the board; onTempo hears each tempo chosen, in per cent.
  static PracticeScreen* Build(engine::GameObject& canvas, int percent, std::function<void(int)> onTempo);

  // The chooser goes once the round starts.
  void HideChooser();
  void ShowResult(int tilesHit, int tilesMissed);
  bool ResultShown() const;

  // The chooser's steps, as its buttons press them.
  void OnPressSlower();
  void OnPressFaster();
  // Back to the song list from the result.
  void OnPressBack();

 private:
  void ChooseTempo(int percent);

  std::function<void(int)> onTempo_;
  int percent_ = 100;
  engine::Ref<engine::GameObject> chooser_;
  engine::Ref<engine::Text> tempoLabel_;
  engine::Ref<engine::GameObject> result_;
  engine::Ref<engine::Text> hitLabel_;
  engine::Ref<engine::Text> missedLabel_;
};
