#pragma once
#include <array>
#include <functional>
#include <vector>

#include "charts/chord.h"
#include "data/mono_singleton.h"
#include "data/tile_game_texture.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "play/game_mode.h"
#include "play/game_round_data.h"

class TileRow;

// Runs one round on the game scene: makes rows from the chart at the tempo of
// the moment, scrolls the board, keeps the clear-row cursor, raises tier and
// tempo at the tier points, counts score and jewels and ends the round. The
// scene is loaded afresh for every round, so every round starts from these defaults.
class GameManager : public MonoSingleton<GameManager> {
 public:
  // The parts of a round that run beside the main loop, plugged in by their own
  // components. An unset hook is skipped: no bonus time, no effect; a failure
  // then only stops the board.
  struct RoundHooks {
    // Bonus time; the main loop waits for it when the first pass has ended.
    std::function<engine::Routine()> processBonusTime;
    // The tier-up effect, at each tier-up to tiers 0 to 5 (the handle goes to upgradeTier).
    std::function<engine::Routine()> effectUpgradeTier;
    // Refreshes and pulses the jewel counter: at a tier-up and at a touched bonus tile.
    std::function<void()> playEffectGetJewel;
    // A failure, after its blinking and slide-back began; only the first of a pending failure.
    std::function<void()> processGameFail;
    // The app went to the background while playing.
    std::function<void()> pauseGame;
  };
  RoundHooks hooks;

  // Scene settings.
  float ShowingTimePerTile = 285;  // row height in canvas units
  engine::Ref<engine::GameObject> tileRowContainer;  // the board; its parent is the reference line
  engine::Ref<engine::GameObject> canvasScaler;      // the game canvas
  std::vector<engine::Sprite> arraySpriteBG;         // backgrounds of tiers 0, 1, 2
  engine::Ref<engine::Image> ImgBG;
  engine::Ref<engine::Image> ImgTierChageEffectBG;
  engine::Ref<engine::GameObject> UITier;
  std::array<engine::Ref<engine::GameObject>, 3> ObjTierStar;
  std::array<engine::Ref<engine::GameObject>, 3> ObjTierCrown;
  engine::Ref<engine::Text> textScore;
  engine::Ref<engine::Text> textDesc;
  engine::Ref<engine::GameObject> UIJewel;
  engine::Ref<engine::GameObject> PosStartButton;
  engine::Ref<TileGameTexture> tileGameTextures;

  // Round state.
  float lastTileGeneratedPosition = 1200;
  float IntervalOfCreatingTime = 0;  // real seconds per row
  float curBPM = 0;
  float currentTime = 0;  // play clock, rebased at every tempo change
  const std::vector<Chord>* ChordsOfCurrentRow = nullptr;
  int createdNoteRow = 0;
  int clearRow = 0;
  engine::RoutineHandle upgradeTier;
  int tier = -1;
  int subTier = -1;
  GameMode gameMode = GameMode::Normal;
  bool isPausing = false;
  bool isPlaying = false;
  bool isBonusPlaying = false;
  int retryCount = 0;
  int savedJewel = 0;
  int curScore = 0;
  int orgScore = 0;  // chart score of the tiles touched, long tiles at full value
  // Set once this board's round is over here: EndRound (played out, or failed with no
  // continue to offer; the result follows) or Back to the lobby from the pause card (no
  // result). A round given up at the continue offer is ended by the offer: it stays false.
  bool isRoundOver = false;

  void ResetData();
  // The start or resume button. The first start fixes the mode and starts the main loop.
  void OnPressButtonStart(GameMode mode);
  void PlayPetSound() const;

  float GetDurationOfSingleNote(float bpm) const;
  // Chart seconds to real seconds at the current tempo.
  double ChangeIntervalForCurBPM(double time) const;
  bool IsClearRow(int row) const { return row == clearRow; }
  // A row group was cleared: tier points raise tier, jewels and tempo.
  void IncreaseClearRow(int value);
  void SetCurScore(int value);
  void SetOrgScore(int value) { orgScore += value; }
  void SaveJewel(int incJewel) { savedJewel += incJewel; }
  static int GetJewelCountAboutTier(int tier);
  float GetCanvasScaleWidth() const;
  float GetCanvasScaleHeight() const;

  // Makes a row from the tile pool at the next height, first among the board's children;
  // bonusTilesPlaced, when given, receives the row's bonus tile count. Null without a pool.
  TileRow* CreateRow(const std::vector<Chord>* chords, int rowNumber, bool bonusTile, int* bonusTilesPlaced = nullptr);
  // The active row of the board with that row number, or null.
  TileRow* FindRow(int rowNumber) const;
  // Slides the board so that a point at fromWorldY comes up to the background's height.
  void SlideBoardBack(float fromWorldY);

  // A row left the board with untouched tiles, or an empty lane was touched.
  void FailGame();
  bool IsFailurePending() const { return failurePending_; }
  void PauseGame();
  void PlayEffectGetJewel();
  // The reward of a touched bonus tile, run here so it completes even if the row goes.
  void RunBonusTileReward();
  // The round is over: its end is told (the result opens) and the lobby loads.
  void EndRound();
  // The round's figures as the continue offer and the round's end carry them.
  GameRoundData RoundData() const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine GameLoop();
  engine::Routine PlayEffectBonusTile();
  void SetUp();

  bool loopStarted_ = false;
  engine::TweenHandle scorePulse_;
  bool failurePending_ = false;
};
