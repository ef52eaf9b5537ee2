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
#include "play/practice_screen.h"
#include "play/round_model.h"
#include "play/round_policy.h"
#include "play/row_receiver.h"

class TileRow;

// Directs one round on the game scene: it keeps the round's model (the state and
// its rules), makes rows from the chart at the tempo of the moment, scrolls the
// board, hears what the rows report and hands the model's events to the parts
// that show them. The scene is loaded afresh for every round, so every round
// starts from these defaults.
class GameManager : public MonoSingleton<GameManager>, public RoundEvents, public RowReceiver {
  RoundModel model_{this};

 public:
  // The parts of a round that run beside the main loop, plugged in by their own
  // components. An unset hook is skipped: no bonus time, no effect; a failure
  // then only stops the board.
  struct RoundHooks {
    // Bonus time; the main loop waits for it when the first pass has ended.
    std::function<engine::Routine()> processBonusTime;
    // The tier-up effect, at each tier-up to tiers 0 to 5 (the handle goes to upgradeTier).
    std::function<engine::Routine(int tier)> effectUpgradeTier;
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

  // Round state, as the model keeps it: read here, written by the model's rules only.
  const float& lastTileGeneratedPosition = model_.state().lastTileGeneratedPosition;
  const float& IntervalOfCreatingTime = model_.state().IntervalOfCreatingTime;  // real seconds per row
  const float& curBPM = model_.state().curBPM;
  const float& currentTime = model_.state().currentTime;  // play clock, rebased at every tempo change
  const int& createdNoteRow = model_.state().createdNoteRow;
  const int& clearRow = model_.state().clearRow;
  const int& tier = model_.state().tier;
  const int& subTier = model_.state().subTier;
  const GameMode& gameMode = model_.state().gameMode;
  const bool& isPausing = model_.state().isPausing;
  const bool& isPlaying = model_.state().isPlaying;
  const bool& isBonusPlaying = model_.state().isBonusPlaying;
  const int& retryCount = model_.state().retryCount;
  const int& savedJewel = model_.state().savedJewel;
  const int& curScore = model_.state().curScore;
  const int& orgScore = model_.state().orgScore;  // chart score of the tiles touched, long tiles at full value
  const bool& isRoundOver = model_.state().isRoundOver;
  engine::RoutineHandle upgradeTier;

  RoundModel& model() { return model_; }
  const RoundModel& model() const { return model_; }
  // The chart's tempo figures, as the mode's rules read them.
  static ChartTempo Tempo();

  void ResetData();
  // The start or resume button. The first start fixes the mode and starts the main loop;
  // a practice round keeps its mode whatever button starts it.
  void OnPressButtonStart(GameMode mode);
  // Before a practice round starts: its tempo, in per cent of the song's.
  void SetPracticeTempo(int percent);
  const PracticeScreen* practiceScreen() const { return practiceScreen_.Get(); }
  void PlayPetSound() const;

  float GetDurationOfSingleNote(float bpm) const { return model_.GetDurationOfSingleNote(bpm); }
  // Chart seconds to real seconds at the current tempo.
  double ChangeIntervalForCurBPM(double time) const { return model_.ChangeIntervalForCurBPM(time); }
  bool IsClearRow(int row) const { return model_.IsClearRow(row); }
  // A row group was cleared: tier points raise tier, jewels and tempo.
  void IncreaseClearRow(int value);
  void SetCurScore(int value);
  void SetOrgScore(int value) { model_.CountChartPoints(value); }
  void SaveJewel(int incJewel) { model_.SaveJewel(incJewel); }
  static int GetJewelCountAboutTier(int tier) { return RoundModel::GetJewelCountAboutTier(tier); }
  float GetCanvasScaleWidth() const;
  float GetCanvasScaleHeight() const;

  // Makes a row from the tile pool at the next height, first among the board's children;
  // bonusTilesPlaced, when given, receives the row's bonus tile count. Null without a pool.
  TileRow* CreateRow(const std::vector<Chord>* chords, int rowNumber, bool bonusTile, int* bonusTilesPlaced = nullptr);
  // What the rows placed on this board are given.
  BoardContext Board();
  // The active row of the board with that row number, or null.
  TileRow* FindRow(int rowNumber) const;
  // Slides the board so that a point at fromWorldY comes up to the background's height.
  void SlideBoardBack(float fromWorldY);
  // One frame's scroll of the board at the current tempo.
  void ScrollBoard(float dt);

  // A row left the board with untouched tiles, or an empty lane was touched.
  void FailGame();
  bool IsFailurePending() const { return model_.state().failurePending; }
  void PauseGame();
  void PlayEffectGetJewel();
  // The reward of a touched bonus tile, run here so it completes even if the row goes.
  void RunBonusTileReward();
  // The round is over: its end is told (the result opens) and the lobby loads.
  void EndRound();
  // The round's figures as the continue offer and the round's end carry them.
  GameRoundData RoundData() const;

  // What the rows report.
  void Touched(int row, int targetsLeft, int sizeOfTile) override;
  void TouchedWrong(int row, float worldY) override;
  void Missed(int row, float worldY, int targetsLeft) override;
  void Passed(int row) override;
  void Scored(int points) override { SetCurScore(points); }
  void Counted(int points) override { SetOrgScore(points); }
  // Run here, so that the reward completes even if the row goes.
  void TouchedBonus() override { RunBonusTileReward(); }
  void PressedStart(GameMode mode) override;

 protected:
  void Awake() override;
  void Start() override;
  // The model's events.
  void OnTierUp(int reached) override;
  void OnFailed() override;

 private:
  engine::Routine GameLoop();
  engine::Routine PlayEffectBonusTile();
  void SetUp();
  void SetUpPractice(TileRow* startRow);
  const RoundPolicy& PolicyOf(GameMode mode) const;

  engine::TweenHandle scorePulse_;
  PracticePolicy practice_;
  engine::Ref<PracticeScreen> practiceScreen_;
};
