/*
 * Runs one round on the scene's board. Start resets the model and lays the first rows; the first
 * press on a start button launches GameLoop, which on each playing frame advances the clock, makes
 * a row when one is due and scrolls the board. Touches and misses come in as calls that move the
 * clear-row cursor or fail the round, depending on the model's policy. The round's state lives in
 * model_, while bonus time, failure, pause and some effects are reached through hooks that may be
 * unset.
 */
#include "play/game_manager.h"

#include <random>
#include <string>

#include "analytics/app_event_manager.h"
#include "charts/song_parser.h"
#include "data/app_event_temp_box.h"
#include "data/localizing_string_manager.h"
#include "data/player_data_manager.h"
#include "data/pref_keys.h"
#include "data/song_data.h"
#include "data/tile_data.h"
#include "engine/base/log.h"
#include "engine/core/world.h"
#include "engine/render/render_backend.h"
#include "play/practice.h"
#include "play/round_end.h"
#include "play/spawn_string.h"
#include "play/tile_row.h"
#include "play/touch_notes.h"
#include "ui/popup_manager.h"
#include "ui/localizing_text.h"
#include "ui/sound_sfx.h"
#include "ui/ui_manager.h"

using engine::GameObject;

namespace {

constexpr int kRowsAboveStart = 6;
constexpr float kSlideBackSeconds = 0.5f;
constexpr float kScorePulseScale = 1.2f;
constexpr float kScorePulseSeconds = 0.1f;
constexpr int kFunnelGameStarted = 9;
constexpr int kFunnelTouchedStartTile = 4;

void SetActive(const engine::Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.Get()) o->SetActive(active);
}

float FrameTime() { return engine::World::Current().time().deltaTime; }

}  // namespace

void GameManager::Awake() { MonoSingleton<GameManager>::Awake(); }

void GameManager::Start() {
  // The mode must be chosen before SetUp, which asks the policy whether the round counts as a play
  // and whether to build the practice screen.
  if (practice::TakeRequest()) model_.ChooseMode(practice_);
  SetUp();
}

void GameManager::ResetData() {
  UIManager::Inst()->WatchedADInGamePlay = false;
  model_.Reset(Tempo(), SongParser::Inst()->singleKeyDuration, GetCanvasScaleHeight() + 2 * ShowingTimePerTile);
  if (GameObject* board = tileRowContainer.Get()) board->transform().localPosition = {0, 0};
  SetActive(UITier, false);
  SetActive(UIJewel, false);
  if (textScore) textScore->gameObject()->SetActive(true);
  if (textDesc) textDesc->gameObject()->SetActive(false);
  SetCurScore(0);
  for (const auto& star : ObjTierStar) SetActive(star, false);
  for (const auto& crown : ObjTierCrown) SetActive(crown, false);
  SongParser::Inst()->ResetData();
}

ChartTempo GameManager::Tempo() {
  const SongParser* parser = SongParser::Inst();
  return {parser->bpm, parser->bpmIncrementPerLoop, parser->rushBPM, parser->rushBPMIncrementPerLoop};
}

void GameManager::SetUp() {
  ResetData();
  SongParser* parser = SongParser::Inst();
  const Music& music = parser->ChosenSong();
  if (model_.policy().Pays()) {  // a practice round counts as no play
    // A song with index 0 gets no play count of its own, but the player's totals below still go
    // up.
    if (music.index > 0) SongData::Inst()->SetPlayCount(music.index, music.playCount + 1);
    PlayerDataManager* player = PlayerDataManager::Inst();
    ++player->TotalPlayCount;
    player->SetPlayCount();
    ++player->PlayCountForInterstitialAd;
    ++AppEventManager::Inst()->m_TempBox.sessionGamePlayCount;
    AppEventManager::Inst()->SendAppEventGameStarted(music.musicTitle, music.index);
    AppEventManager::Inst()->SendAppEventInitialLaunchFunnel(kFunnelGameStarted, -1, "N/A", -1);
  }
  if (textDesc) LocalizingStringManager::Inst()->SetFont(textDesc.Get());

  model_.SetClockAtRow(kRowsAboveStart);
  // The start row is numbered -1 and gets no RowMade call, so it uses up no chart row and the
  // chart's numbering begins with the row above it.
  TileRow* startRow = CreateRow(nullptr, -1, false);
  for (int i = 0; i < kRowsAboveStart; ++i) {
    CreateRow(parser->GetChords(createdNoteRow), createdNoteRow, false);
    model_.RowMade();
  }
  if (GameObject* board = tileRowContainer.Get()) {
    // The board is lowered by the six chart rows just laid: at a row height of 300 it starts at
    // -1800, and ScrollBoard carries on downwards from there.
    board->transform().localPosition = {0, -kRowsAboveStart * ShowingTimePerTile};
  }
  if (model_.policy().Mode() == GameMode::Practice) SetUpPractice(startRow);
  if (!PrefKeys::IsTutorialShown.Get()) PopupManager::Inst()->Open(PopupType::PopupTutorial);
}

void GameManager::SetUpPractice(TileRow* startRow) {
  // The start row's one button starts the practice.
  if (GameObject* button = startRow ? startRow->buttonStartNormal.Get() : nullptr) {
    if (GameObject* mode = button->Find("TextMode")) {
      if (auto* label = mode->GetComponent<LocalizingText>()) {
        label->StringKey = "PRACTICE_MODE";
        label->Refresh();
      }
    }
  }
  // The screen keeps this callback, so it holds a Ref and tests it rather than capturing a bare
  // pointer to the manager.
  const engine::Ref<GameManager> self(this);
  if (GameObject* canvas = canvasScaler.Get()) {
    practiceScreen_ = PracticeScreen::Build(*canvas, practice_.TempoPercent(), [self](int percent) {
      if (self) self->SetPracticeTempo(percent);
    });
  }
}

void GameManager::SetPracticeTempo(int percent) {
  // The tempo can be chosen only until the loop has started; later calls change nothing.
  if (model_.policy().Mode() != GameMode::Practice || model_.state().loopStarted) return;
  // The percentage goes in first, because Tempo() returns the song's own figures and knows nothing
  // of it.
  practice_.SetTempoPercent(percent);
  model_.ApplyStartTempo(Tempo());
}

const RoundPolicy& GameManager::PolicyOf(GameMode mode) const {
  // A practice round stays one whatever mode the pressed button hands in; otherwise the press
  // would swap in a paying policy.
  if (model_.policy().Mode() == GameMode::Practice) return practice_;
  return PolicyFor(mode);
}

void GameManager::OnPressButtonStart(GameMode mode) {
  // Asked before Start and Play, so that the answer describes the round as it was before this
  // press.
  const bool sounds = model_.StartSounds();
  // Start tells whether this press needs a new loop. When resuming, the loop is still running and
  // Play is enough; a second loop would run the clock and scroll the board twice per frame.
  if (model_.Start(PolicyOf(mode))) StartRoutine(GameLoop());
  if (sounds) PlayPetSound();
  model_.Play();
  if (PracticeScreen* screen = practiceScreen_.Get()) screen->HideChooser();
}

void GameManager::PressedStart(GameMode mode) {
  // Board() reads this flag: a first-time player is offered endless mode only in rows made after a
  // paying Normal start has cleared it.
  if (mode == GameMode::Normal && model_.policy().Pays()) PlayerDataManager::Inst()->IsFirstPlayBySession = false;
  AppEventManager::Inst()->SendAppEventInitialLaunchFunnel(kFunnelTouchedStartTile, -1, "N/A", -1);
  OnPressButtonStart(mode);
}

void GameManager::PlayPetSound() const {
  const TileData* tiles = TileData::Inst();
  const auto skin = tiles->dicTileSheetData.find(PlayerDataManager::Inst()->TileIndex);
  // A skin that is missing or null falls back to voice 0. The voice is an offset from
  // GameStartButton_0, so the start sounds must stay consecutive in SFXIndex and in voice order:
  // voice 3 plays the third one after it.
  const int voice = skin != tiles->dicTileSheetData.end() && skin->second ? skin->second->Voice : 0;
  SoundSFX::Play(static_cast<SFXIndex>(static_cast<int>(SFXIndex::GameStartButton_0) + voice));
}

engine::Routine GameManager::GameLoop() {
  SongParser* parser = SongParser::Inst();
  model_.BeginPlay(Tempo());
  SetActive(ObjTierStar[0], true);
  while (true) {
    // While play is halted the loop keeps coming round each frame with clock and board frozen, so
    // that resuming needs no new routine.
    if (isPlaying) {
      const float dt = FrameTime();
      if (model_.RunClock(dt)) {
        // Checked before the due row is made, so bonus time saves and restores a createdNoteRow
        // that still names this row. Later passes of the song skip the block.
        if (parser->IsEndOfSong(createdNoteRow) && parser->loop == 1) {
          if (model_.policy().HasBonusTime()) {
            model_.BeginBonus();
            // This loop is suspended here until bonus time ends; meanwhile BonusTime runs the
            // clock and scrolls the board itself.
            if (hooks.processBonusTime) co_await hooks.processBonusTime();
            model_.ResumeAfterBonus();
          }
          if (model_.policy().EndsAfterFirstPass()) {
            EndRound();
            co_return;
          }
        }
        CreateRow(parser->GetChords(createdNoteRow), createdNoteRow, false);
        model_.RowMade();
      }
      ScrollBoard(dt);
    }
    ArmTouchNotes(model_.state(), FindRow(clearRow));  // where the board now stands, until the next frame moves it
    co_await engine::NextFrame{};
  }
}

void GameManager::ScrollBoard(float dt) {
  if (GameObject* board = tileRowContainer.Get()) board->transform().localPosition.y -= model_.BoardStep(dt, ShowingTimePerTile);
}

// Built afresh for each row, so a row sees the skin and the endless offer as they stand when it is
// made. A canvas 720 wide gives lanes of 180.
BoardContext GameManager::Board() {
  const PlayerDataManager* player = PlayerDataManager::Inst();
  BoardContext context;
  context.owner = this;
  context.round = &model_;
  context.receiver = this;
  context.textures = tileGameTextures.Get();
  context.rowHeight = ShowingTimePerTile;
  context.laneWidth = GetCanvasScaleWidth() / 4;
  context.songDuration = SongParser::Inst()->durationOfSong;
  context.skin = player->TileIndex;
  context.offerEndless = model_.policy().OffersModeChoice() && !(player->IsFirstPlayer && player->IsFirstPlayBySession);
  return context;
}

// Places the row one step above the last one but leaves createdNoteRow alone: callers advance it
// with RowMade. When no row can be had, the result is null and bonusTilesPlaced is not written, so
// the caller must set it beforehand.
TileRow* GameManager::CreateRow(const std::vector<Chord>* chords, int rowNumber, bool bonusTile,
                                int* bonusTilesPlaced) {
  GameObject* board = tileRowContainer.Get();
  GameObject* made = board ? SpawnString::Spawn(SpawnStringType::TileRow) : nullptr;
  TileRow* row = made ? made->GetComponent<TileRow>() : nullptr;
  if (!row) {
    engine::Debug::LogError("GameManager: no row to place (the tile pool or the board is missing)");
    return nullptr;
  }
  made->SetParent(board, 0);  // drawn beneath the older rows
  made->transform().localScale = {1, 1};
  made->transform().localPosition = {0, model_.PlaceRow(ShowingTimePerTile)};
  SongParser* parser = SongParser::Inst();
  std::array<bool, 4> bonusLanes{};
  if (bonusTile) {
    // Each lane of a bonus row is a bonus tile by a throw of this many sides: fewer before the third star.
    const int sides = parser->ChosenSong().tier < 2 ? 2 : 4;
    // Both ends of the distribution are included, so two sides make a lane a bonus with chance 1/2
    // and four sides with 1/4. A row may come out with none, which is why bonus time counts the
    // tiles placed and not the rows.
    for (bool& lane : bonusLanes) lane = std::uniform_int_distribution<int>(0, sides - 1)(parser->Random()) == 0;
  }
  const int bonusTiles = row->SetData(Board(), chords, rowNumber, bonusTile, parser->loop, bonusLanes);
  if (bonusTilesPlaced) *bonusTilesPlaced = bonusTiles;
  return row;
}

TileRow* GameManager::FindRow(int rowNumber) const {
  const GameObject* board = tileRowContainer.Get();
  if (!board) return nullptr;
  for (const auto& child : board->Children()) {
    // An inactive row may still carry the number of its earlier use and must not be taken for the
    // row sought.
    if (!child->activeSelf()) continue;
    if (TileRow* row = child->GetComponent<TileRow>(); row && row->currentRow == rowNumber) return row;
  }
  return nullptr;
}

void GameManager::IncreaseClearRow(int value) {
  // The upgrade point is looked up with the cursor's old position, before ClearRows moves it.
  model_.ClearRows(value, SongParser::Inst()->GetUpgradePointOfTier(clearRow), Tempo());
}

void GameManager::OnTierUp(int reached) {
  // The handle is kept so that BonusTime can stop an effect still running when it begins.
  if (hooks.effectUpgradeTier) upgradeTier = StartRoutine(hooks.effectUpgradeTier(reached));
  engine::Debug::Log("TIER : " + std::to_string(reached));
}

void GameManager::Touched(int /*row*/, int targetsLeft, int sizeOfTile) {
  model_.CountHit();
  // In a row with two targets the first touch leaves 1 and the cursor waits; the second leaves 0
  // and moves it. A tile of size 3 moves it by 3, past the rows it covers.
  if (targetsLeft == 0) IncreaseClearRow(sizeOfTile);
}

void GameManager::Passed(int /*row*/) { IncreaseClearRow(1); }

// The round fails from this row: the rows between the cursor and it are given up.
void GameManager::TouchedWrong(int row, float worldY) {
  if (!model_.policy().CanFail()) {
    model_.CountMissed(1);
    return;
  }
  SlideBoardBack(worldY);
  // The cursor must reach the touched row before the failure, because a continue starts from
  // clearRow.
  model_.GiveUpTo(row);
  FailGame();
}

void GameManager::Missed(int row, float worldY, int targetsLeft) {
  if (!model_.policy().CanFail()) {
    // Each target left counts as a miss, so an untouched row with two targets adds 2.
    model_.CountMissed(targetsLeft);
    // The row is let go as a cleared one: the cursor passes it now, for it leaves the board at once.
    if (TileRow* missed = FindRow(row)) missed->ResetEnabledTileCount();
    model_.GiveUpTo(row);
    // GiveUpTo brings the cursor to the missed row and this step takes it past: with the cursor at
    // 10 and row 12 missed, it ends at 13.
    IncreaseClearRow(1);
    return;
  }
  SlideBoardBack(worldY);
  FailGame();
}

void GameManager::SetCurScore(int value) {
  // The value is added to the score, and the label then shows the model's total, not the value
  // passed in.
  model_.AddScore(value);
  engine::Text* label = textScore.Get();
  if (!label) return;
  label->text = std::to_string(curScore);
  // Hits can follow faster than the 0.2 s pulse lasts. Ending the old pulse and restoring the
  // scale keeps two from pulling at the label together and starts each from normal size.
  scorePulse_.Kill();
  GameObject* object = label->gameObject();
  object->transform().localScale = {1, 1};
  scorePulse_ = engine::NewSequence(this, object)
                    .Append(engine::ScaleTo(object, {kScorePulseScale, kScorePulseScale}, kScorePulseSeconds))
                    .Append(engine::ScaleTo(object, {1, 1}, kScorePulseSeconds))
                    .handle();
}

float GameManager::GetCanvasScaleWidth() const {
  return canvasScaler ? canvasScaler->transform().size.x : engine::kCanvasWidth;
}

float GameManager::GetCanvasScaleHeight() const {
  return canvasScaler ? canvasScaler->transform().size.y : engine::kCanvasHeight;
}

void GameManager::SlideBoardBack(float fromWorldY) {
  GameObject* board = tileRowContainer.Get();
  if (!board || !ImgBG) return;
  // The board is lifted until fromWorldY meets the background's position: with the background at
  // 400 and the row at 100, it rises by 300. A row already at or above that height leaves the
  // board where it is.
  const float lift = ImgBG->transform().WorldPosition().y - fromWorldY;
  if (lift <= 0) return;
  const engine::Vec2 at = board->transform().localPosition;
  engine::MoveTo(board, {at.x, at.y + lift}, kSlideBackSeconds);
}

void GameManager::FailGame() { model_.Fail(); }

void GameManager::OnFailed() {
  if (hooks.processGameFail) {
    hooks.processGameFail();
  } else {
    // With a failure part installed, stopping the board is left to it, as RoundFailure does.
    // Without one the round stops here and no result opens.
    model_.Stop();
    engine::Debug::LogWarning("GameManager: the round failed and no failure part is installed");
  }
}

void GameManager::PauseGame() {
  if (hooks.pauseGame) {
    hooks.pauseGame();
  } else {
    engine::Debug::LogWarning("GameManager: no pause part is installed");
  }
}

void GameManager::PlayEffectGetJewel() {
  if (hooks.playEffectGetJewel) hooks.playEffectGetJewel();
}

void GameManager::RunBonusTileReward() { StartRoutine(PlayEffectBonusTile()); }

engine::Routine GameManager::PlayEffectBonusTile() {
  SoundSFX::Play(SFXIndex::GetBonusJewel);
  // The jewel is booked before the effect plays, so the reward does not depend on the effect hook
  // being set.
  SaveJewel(1);
  PlayEffectGetJewel();
  co_await engine::NextFrame{};
}

// Returns a copy of the figures, so the continue offer and the result can go on using them after
// the scene is gone.
GameRoundData GameManager::RoundData() const {
  GameRoundData round;
  round.tier = tier;
  round.orgScore = orgScore;
  round.curScore = curScore;
  round.savedJewel = savedJewel;
  round.curBPM = curBPM;
  round.retryCount = retryCount;
  round.gameMode = gameMode;
  return round;
}

void GameManager::EndRound() {
  // Reached from GameLoop after the first pass and from RoundFailure when no continue is left or
  // the offer did not open.
  model_.EndRound();
  if (!model_.policy().Pays()) {  // no result to bank: the practice shows its own
    model_.Stop();
    if (PracticeScreen* screen = practiceScreen_.Get()) screen->ShowResult(model_.state().tilesHit, model_.state().tilesMissed);
    return;
  }
  RoundEnd::End(RoundData(), false);
}
