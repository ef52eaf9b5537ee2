#pragma once
#include <string>
#include <vector>

#include "charts/note.h"
#include "engine/base/math.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"
#include "play/row_receiver.h"

// One lane cell of a row: empty, an ordinary tile, a long tile or a bonus
// tile. A hit plays the tile's notes timed from the touch and scores; a touch
// on an empty lane of the row to clear (or a later row) fails the round.
// It reads the round its row was given and tells its row what a touch did;
// the round decides what that does.
class Tile : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
 public:
  static constexpr engine::Color kClear{0, 0, 0, 0};
  static constexpr engine::Color kWhite{1, 1, 1, 1};

  // What touches did, heard by the row that holds the tile (wired once, when the row is built).
  engine::UiEvent<> onBonusTouched;   // a bonus tile: its jewel
  engine::UiEvent<int> onScored;      // points shown: a short tile's one, a long tile's when let go
  engine::UiEvent<int> onCounted;     // chart points, a long tile's at full value as its hold begins
  engine::UiEvent<int> onCleared;     // a target of the row to clear, by its size in rows
  engine::UiEvent<float> onWrongTouch;  // a cell not to touch, at the tile's world height

  engine::Ref<engine::Image> tileImage;
  std::vector<Note> notes;
  std::vector<int> playedNoteIndex;
  engine::Color rightHitColor{1, 1, 1, 0.28f};
  engine::Color wrongHitColor{1, 0, 0, 1};
  double PressedTime = 0;
  int currentRow = 0;
  bool isBonusTile = false;
  int sizeOfTile = 1;
  engine::RoutineHandle playNote;
  bool PressingTile = false;
  engine::Ref<engine::GameObject> effClickLongTile;  // the bar that grows while held
  engine::Ref<engine::GameObject> objGradation;      // long body: child 0 the body, child 1 the spot track
  engine::Ref<engine::GameObject> objTextEffect;     // "+score" of a completed long tile
  std::vector<engine::Ref<engine::GameObject>> listLongTileSoundSpot;
  engine::Ref<engine::GameObject> TouchSpace;
  engine::Ref<engine::GameObject> TouchSpaceEmpty;
  engine::Ref<engine::Image> ImageTouchSpace;
  engine::Ref<engine::Image> ImageTouchSpaceEmpty;
  float height = 285;
  float width = 180;
  int tileLoopValue = 0;
  static constexpr const char* strPlus = "+";
  bool isTargetTile = false;

  // Onto the board of that round (null: back to the pool) as a cell of row curRow.
  void ResetTile(const BoardContext* board, int curRow);
  // loop: the pass of the song the row belongs to.
  void SetNoteData(const std::vector<Note>& listNote, bool targetTile, int size, int tileIndex, int loop);
  // A cell of a bonus row (bonusTile) becomes a bonus tile when drawnAsBonus; 1 when it did.
  int SetBaseData(bool bonusTile, int loop = 0, bool drawnAsBonus = false);
  void HideTIle();

  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;
  // The touch itself, also sent by keys and by a row's start button.
  void OnPointerDown();
  void OnPointerUp();

  // The clips of the notes a touch would start at once: those due at the row's own time.
  std::vector<std::string> NotesAtTouch() const;

  // The failure blinking: a missed row's tiles end shown, a wrong cell ends hidden.
  engine::Routine ProcessTileFail(bool tileOn);

 protected:
  void Awake() override;

 private:
  engine::Routine PlayNotes();
  engine::Routine ProcessLongTileEffect();
  engine::Routine PlayEffectClickTile();
  // The round of the row the tile is on; null while it waits in the pool.
  const RoundModel* Round() const { return board_.Round(); }
  double RowStartTime(const RoundModel& game, int loopValue) const;
  // Whether the note sounds by `elapsed` seconds after the touch.
  bool NoteDue(const RoundModel& game, const Note& note, double elapsed) const;
  const engine::Sprite* SceneSprite(TileGameTexture::TileGameTextureType type) const;
  void SetVisible(bool visible);
  void TintLongBody(engine::Color color);
  void ReturnSoundSpots();

  BoardContext board_;
};
