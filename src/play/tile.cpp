/*
 * Runs one lane cell from pool to touch and back. ResetTile attaches it to a board, SetNoteData
 * gives it size, picture and notes, and SetBaseData then sets colour and touch areas from the
 * target flag those calls left. A touch is sorted into bonus, target or wrong, reported through
 * the events, and answered by routines that play notes, grow the hold bar or blink. Times are
 * worked out from the round's current tempo whenever needed, so they follow a tempo change.
 */
#include "play/tile.h"

#include <algorithm>

#include "engine/core/object_pool.h"
#include "engine/core/world.h"
#include "play/spawn_string.h"
#include "play/tile_art.h"
#include "ui/sound_sfx.h"

using engine::GameObject;
using engine::Vec2;

namespace {

// Five cycles of two steps make the failure blinking last 2 s.
constexpr float kBlinkStep = 0.2f;
constexpr int kBlinkCycles = 5;
constexpr float kHitColorDelay = 0.033f;
// Long-tile geometry of the template: the spot track is this much shorter than
// the body, and spots stand this far below the body's length.
constexpr float kTrackShortening = 175;
constexpr float kSpotSpan = 52;
constexpr float kTrackWidth = 6;
// A note at the row's own time must sound in the frame of the hit, whatever
// the rounding of the float clock.
constexpr double kNoteSlack = 1e-4;

void SetSize(GameObject* object, Vec2 size) {
  if (object) object->transform().size = size;
}

}  // namespace

void Tile::Awake() {
  if (!tileImage) tileImage = gameObject()->GetComponent<engine::Image>();
}

// The skin's lane and bonus pictures, as the game scene chose them.
const engine::Sprite* Tile::SceneSprite(TileGameTexture::TileGameTextureType type) const {
  if (!Round() || !board_.textures) return nullptr;  // rows made for the pool before the round is
  return board_.textures->GetSprite(type);
}

void Tile::ResetTile(const BoardContext* board, int curRow) {
  const int skin = board ? board->skin : board_.skin;  // back in the pool, a tile keeps its skin
  // Replaced before the steps below, because SceneSprite reads the new board. With a null board
  // Round() is null, so touches do nothing.
  board_ = board ? *board : BoardContext{};
  board_.skin = skin;
  currentRow = curRow;
  if (engine::Image* image = tileImage.Get()) {
    image->sprite = TileArt::Inst()->Get(TileArt::Kind::Long, skin);
    image->SetEnabled(true);
  }
  isTargetTile = false;
  sizeOfTile = 1;
  if (GameObject* gradation = objGradation.Get()) {
    gradation->SetActive(false);
    // A completed hold leaves the body in the hit colour, so it is set back to white for the next
    // use.
    TintLongBody(kWhite);
  }
  if (GameObject* text = objTextEffect.Get()) text->SetActive(false);
  if (GameObject* bar = effClickLongTile.Get()) bar->SetActive(false);
  // The spots are pooled objects hung on this tile's track; kept, they would appear on the next
  // long tile made from it.
  ReturnSoundSpots();
  playNote.Stop();
  transform().size = {width, height};
  if (tileImage) SetSize(tileImage->gameObject(), {width, height});
  if (const engine::Sprite* white = SceneSprite(TileGameTexture::TileGameTextureType::White)) {
    if (ImageTouchSpace) ImageTouchSpace->sprite = *white;
    if (ImageTouchSpaceEmpty) ImageTouchSpaceEmpty->sprite = *white;
  }
}

void Tile::ReturnSoundSpots() {
  engine::ObjectPool* pool = engine::ObjectPool::Find(SpawnString::kTilePool);
  for (const auto& spot : listLongTileSoundSpot) {
    if (GameObject* o = spot.Get(); o && pool) pool->Despawn(o);
  }
  listLongTileSoundSpot.clear();
}

void Tile::TintLongBody(engine::Color color) {
  std::vector<engine::Image*> images;
  objGradation->GetComponentsInChildren(images, true);
  for (engine::Image* image : images) image->color = color;
}

void Tile::SetNoteData(const std::vector<Note>& listNote, bool targetTile, int size, int tileIndex, int loop) {
  notes = listNote;
  sizeOfTile = size;
  isTargetTile = targetTile;
  const Vec2 body{width, height * static_cast<float>(size)};
  transform().size = body;
  if (tileImage) SetSize(tileImage->gameObject(), body);
  if (size <= 1) {
    if (tileImage) tileImage->sprite = TileArt::Inst()->Get(TileArt::Kind::Single, tileIndex);
    return;
  }
  if (tileImage) tileImage->sprite = TileArt::Inst()->Get(TileArt::Kind::Long, tileIndex);
  GameObject* gradation = objGradation.Get();
  if (!gradation || gradation->ChildCount() < 2) return;
  gradation->SetActive(true);
  SetSize(gradation->Child(0), body);
  GameObject* track = gradation->Child(1);
  // At height 285 a tile of 4 rows has a body of 1140 and a track of 965.
  SetSize(track, {kTrackWidth, body.y - kTrackShortening});

  const RoundModel* game = Round();
  if (!game) return;
  const double rowStart = RowStartTime(*game, loop);
  for (const Note& note : notes) {
    // The note's place as a fraction of the tile's duration. With 0.5 s a row, 4 rows and a note 1
    // s after the row's start, f is 1 / 2 = 0.5 and the spot stands at (1140 - 52) * 0.5 = 544.
    // The pass comes from the argument, since tileLoopValue is set only in SetBaseData.
    const double f = (game->ChangeIntervalForCurBPM(note.Time) - rowStart) /
                     (static_cast<double>(game->state().IntervalOfCreatingTime) * sizeOfTile);
    // A note at the row's own start sounds with the touch itself and gets no spot.
    if (!(f > 0)) continue;
    GameObject* spot = SpawnString::Spawn(SpawnStringType::LongTileSoundSpot);
    if (!spot) continue;
    spot->SetParent(track);
    spot->transform().localPosition = {0, (body.y - kSpotSpan) * static_cast<float>(f)};
    spot->transform().localScale = {1, 1};
    listLongTileSoundSpot.emplace_back(spot);
  }
}

// The real time of the row's start within the round, at the current tempo.
double Tile::RowStartTime(const RoundModel& game, int loopValue) const {
  // Rows are numbered on through the passes, so the finished passes are taken off. At 0.5 s a row,
  // row 50 starts at 25 s; with a 20 s song in pass 1 that is 5 s into the pass.
  return static_cast<double>(game.state().IntervalOfCreatingTime) * currentRow -
         game.ChangeIntervalForCurBPM(board_.songDuration) * loopValue;
}

int Tile::SetBaseData(bool bonusTile, int loop, bool drawnAsBonus) {
  isBonusTile = bonusTile;
  tileLoopValue = loop;
  int result = 0;
  if (bonusTile) {
    if (drawnAsBonus) {
      const engine::Sprite* bonus = SceneSprite(TileGameTexture::TileGameTextureType::BonusTile);
      if (tileImage && bonus) tileImage->sprite = *bonus;
      isTargetTile = true;
      result = 1;
    }
  }
  // Exactly one of the two touch areas is active, chosen by the final target flag, so this follows
  // the bonus case above.
  if (TouchSpace) TouchSpace->SetActive(isTargetTile);
  if (TouchSpaceEmpty) TouchSpaceEmpty->SetActive(!isTargetTile);
  if (tileImage) tileImage->color = isTargetTile ? kWhite : kClear;
  return result;
}

void Tile::HideTIle() {
  if (tileImage) tileImage->color = kClear;
}

void Tile::OnPointerDown(const engine::PointerEventData&) {
  // Pointer touches count only during play; the overload without arguments leaves that check to
  // its callers.
  if (const RoundModel* game = Round(); game && game->state().isPlaying) OnPointerDown();
}

void Tile::OnPointerUp(const engine::PointerEventData&) { OnPointerUp(); }

void Tile::OnPointerUp() {
  // A short tile's notes play on after the finger lifts; a long tile's stop with it.
  if (sizeOfTile < 2) return;
  PressingTile = false;
  playNote.Stop();
}

void Tile::OnPointerDown() {
  const RoundModel* game = Round();
  if (!game) return;
  if (isTargetTile) {
    // Bonus tiles skip the clear-row check, so they can be taken in any order, each once.
    if (isBonusTile) {
      isTargetTile = false;
      if (tileImage) tileImage->color = kClear;
      onBonusTouched.Invoke();
      return;
    }
    if (!game->IsClearRow(currentRow)) return;  // a later row's target waits its turn
    if (sizeOfTile > 1) {
      // Set before the routine starts, as its loop runs only while this holds.
      PressingTile = true;
      StartRoutine(ProcessLongTileEffect());
    } else {
      onScored.Invoke(1);
      onCounted.Invoke(1);
      StartRoutine(PlayEffectClickTile());
    }
    // One hit per tile: a further touch falls through to the checks below, which ignore it once
    // clearRow has moved past this row.
    isTargetTile = false;
    onCleared.Invoke(sizeOfTile);
    // The handle is kept so that letting go of a long tile, or a reset, can silence the notes
    // still to come.
    playNote = StartRoutine(PlayNotes());
    return;
  }
  // Empty cells of rows already cleared, and those of bonus rows, can be touched without failing.
  if (currentRow < game->state().clearRow || isBonusTile) return;
  if (game->state().failurePending) return;  // the round has already failed on this touch's frame

  // A wrong touch: a red cell in the tiles' shape, brought up to the background's height.
  if (tileImage) {
    tileImage->sprite = TileArt::Inst()->Get(TileArt::Kind::Wrong, 0);
    tileImage->color = wrongHitColor;
  }
  StartRoutine(ProcessTileFail(false));
  onWrongTouch.Invoke(transform().WorldPosition().y);
}

bool Tile::NoteDue(const RoundModel& game, const Note& note, double elapsed) const {
  // Compares the note's offset from its row's start with the time since the touch: a note 0.3 s
  // into the row sounds 0.3 s after the hit, however early or late that was.
  return game.ChangeIntervalForCurBPM(note.Time) - RowStartTime(game, tileLoopValue) <= elapsed + kNoteSlack;
}

std::vector<std::string> Tile::NotesAtTouch() const {
  std::vector<std::string> clips;
  const RoundModel* game = Round();
  if (!game) return clips;
  for (const Note& note : notes) {
    if (NoteDue(*game, note, 0)) clips.push_back(note.Key);
  }
  return clips;
}

engine::Routine Tile::PlayNotes() {
  const RoundModel* game = Round();
  if (!game) co_return;
  PressedTime = game->state().currentTime;
  playedNoteIndex.clear();
  // Each pass plays all notes that have come due, so chords sound in one frame and the notes need
  // not be sorted. Without notes the routine ends at once.
  while (playedNoteIndex.size() < notes.size()) {
    const double elapsed = static_cast<double>(game->state().currentTime) - PressedTime;
    for (int i = 0; i < static_cast<int>(notes.size()); ++i) {
      if (std::find(playedNoteIndex.begin(), playedNoteIndex.end(), i) != playedNoteIndex.end()) continue;
      const Note& note = notes[static_cast<std::size_t>(i)];
      if (NoteDue(*game, note, elapsed)) {
        SoundSFX::Play(note.Key);
        playedNoteIndex.push_back(i);
      }
    }
    if (playedNoteIndex.size() < notes.size()) co_await engine::NextFrame{};
  }
}

engine::Routine Tile::ProcessLongTileEffect() {
  const RoundModel* game = Round();
  if (!game) co_return;
  // Chart points are given in full at the start, 5 for a tile of 3 rows, even if it is let go
  // early; the points shown depend on the hold.
  onCounted.Invoke(2 * sizeOfTile - 1);
  const float w = transform().size.x;
  const engine::GameObject* row = gameObject()->Parent();
  const float h = row ? row->transform().size.y : height;
  GameObject* bar = effClickLongTile.Get();
  if (bar) {
    bar->SetActive(true);
    bar->transform().size = {w, h};
  }
  float held = h;
  int score = 0;
  // The 30 units of slack let the bar reach full height, yet are less than a row. Without the cap
  // one long frame could carry k past sizeOfTile, and the test for completion below would miss it.
  const float maxHeight = h * static_cast<float>(sizeOfTile) + 30;
  while (PressingTile) {
    // The bar gains one row height per row interval, keeping pace with the rows at the current
    // tempo. It starts a full row high, so the first row counts at once.
    held = std::min(held + engine::World::Current().time().deltaTime * board_.rowHeight /
                               game->state().IntervalOfCreatingTime,
                    maxHeight);
    if (bar) bar->transform().size = {w, held};
    // With h 285 and the bar at 600, k is 2 and the score 3; a tile of 3 rows completes at 855
    // with 5.
    const int k = static_cast<int>(held / h);
    score = 2 * k - 1;
    if (k != sizeOfTile) {
      co_await engine::NextFrame{};
      continue;
    }
    if (GameObject* text = objTextEffect.Get()) {
      text->SetActive(true);
      if (auto* label = text->GetComponentInChildren<engine::Text>(true)) label->text = strPlus + std::to_string(score);
    }
    if (tileImage) tileImage->color = rightHitColor;
    if (bar) bar->SetActive(false);
    if (objGradation) TintLongBody(rightHitColor);
    break;
  }
  // Reached both on completion and on letting go, with the score of the rows held so far.
  onScored.Invoke(score);
}

void Tile::SetVisible(bool visible) {
  if (tileImage) tileImage->SetEnabled(visible);
  // A long tile's body is a separate object and has to blink along with the image.
  if (sizeOfTile > 1 && objGradation) objGradation->SetActive(visible);
}

engine::Routine Tile::ProcessTileFail(bool tileOn) {
  for (int cycle = 0; cycle < kBlinkCycles; ++cycle) {
    if (tileOn) {
      co_await engine::Seconds{kBlinkStep};
      SetVisible(false);
      co_await engine::Seconds{kBlinkStep};
      SetVisible(true);
    } else {
      SetVisible(true);
      co_await engine::Seconds{kBlinkStep};
      SetVisible(false);
      co_await engine::Seconds{kBlinkStep};
    }
  }
}

engine::Routine Tile::PlayEffectClickTile() {
  // The tile keeps its full colour for a moment before it fades to the hit colour.
  co_await engine::Seconds{kHitColorDelay};
  if (tileImage) tileImage->color = rightHitColor;
}
