#include "play/game_manager.h"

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
#include "play/round_end.h"
#include "play/spawn_string.h"
#include "play/tile_row.h"
#include "play/touch_notes.h"
#include "ui/popup_manager.h"
#include "ui/sound_sfx.h"
#include "ui/ui_manager.h"

using engine::GameObject;

namespace {

constexpr int kRowsAboveStart = 6;
constexpr int kTopTier = 5;
constexpr int kLastStarSubTier = 2;
constexpr float kSlideBackSeconds = 0.5f;
constexpr float kScorePulseScale = 1.2f;
constexpr float kScorePulseSeconds = 0.1f;
constexpr int kFunnelGameStarted = 9;

void SetActive(const engine::Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.Get()) o->SetActive(active);
}

float FrameTime() { return engine::World::Current().time().deltaTime; }

}  // namespace

void GameManager::Awake() { MonoSingleton<GameManager>::Awake(); }

void GameManager::Start() { SetUp(); }

void GameManager::ResetData() {
  UIManager::Inst()->WatchedADInGamePlay = false;
  currentTime = 0;
  createdNoteRow = 0;
  curBPM = static_cast<float>(SongParser::Inst()->bpm);
  IntervalOfCreatingTime = GetDurationOfSingleNote(curBPM);
  lastTileGeneratedPosition = GetCanvasScaleHeight() + 2 * ShowingTimePerTile;
  if (GameObject* board = tileRowContainer.Get()) board->transform().localPosition = {0, 0};
  tier = -1;
  subTier = -1;
  SetActive(UITier, false);
  SetActive(UIJewel, false);
  if (textScore) textScore->gameObject()->SetActive(true);
  if (textDesc) textDesc->gameObject()->SetActive(false);
  curScore = 0;
  SetCurScore(0);
  clearRow = 0;
  for (const auto& star : ObjTierStar) SetActive(star, false);
  for (const auto& crown : ObjTierCrown) SetActive(crown, false);
  SongParser::Inst()->ResetData();
}

void GameManager::SetUp() {
  ResetData();
  SongParser* parser = SongParser::Inst();
  const Music& music = parser->ChosenSong();
  if (music.index > 0) SongData::Inst()->SetPlayCount(music.index, music.playCount + 1);
  PlayerDataManager* player = PlayerDataManager::Inst();
  ++player->TotalPlayCount;
  player->SetPlayCount();
  ++player->PlayCountForInterstitialAd;
  ++AppEventManager::Inst()->m_TempBox.sessionGamePlayCount;
  AppEventManager::Inst()->SendAppEventGameStarted(music.musicTitle, music.index);
  AppEventManager::Inst()->SendAppEventInitialLaunchFunnel(kFunnelGameStarted, -1, "N/A", -1);
  if (textDesc) LocalizingStringManager::Inst()->SetFont(textDesc.Get());

  currentTime = IntervalOfCreatingTime * kRowsAboveStart;
  CreateRow(nullptr, -1, false);  // the start row
  for (int i = 0; i < kRowsAboveStart; ++i) {
    CreateRow(parser->GetChords(createdNoteRow), createdNoteRow, false);
    ++createdNoteRow;
  }
  if (GameObject* board = tileRowContainer.Get()) {
    board->transform().localPosition = {0, -kRowsAboveStart * ShowingTimePerTile};
  }
  if (!PrefKeys::IsTutorialShown.Get()) PopupManager::Inst()->Open(PopupType::PopupTutorial);
}

void GameManager::OnPressButtonStart(GameMode mode) {
  if (retryCount != 0) {
    if (!isPausing) PlayPetSound();
  } else if (!isPausing) {
    gameMode = mode;
    if (!loopStarted_) {
      loopStarted_ = true;
      StartRoutine(GameLoop());
    }
    PlayPetSound();
  }
  isPausing = false;
  isPlaying = true;
  failurePending_ = false;
}

void GameManager::PlayPetSound() const {
  const TileData* tiles = TileData::Inst();
  const auto skin = tiles->dicTileSheetData.find(PlayerDataManager::Inst()->TileIndex);
  const int voice = skin != tiles->dicTileSheetData.end() && skin->second ? skin->second->Voice : 0;
  SoundSFX::Play(static_cast<SFXIndex>(static_cast<int>(SFXIndex::GameStartButton_0) + voice));
}

float GameManager::GetDurationOfSingleNote(float bpm) const {
  return SongParser::Inst()->singleKeyDuration / (bpm / 120.0f);
}

double GameManager::ChangeIntervalForCurBPM(double time) const {
  return time / SongParser::Inst()->singleKeyDuration * GetDurationOfSingleNote(curBPM);
}

engine::Routine GameManager::GameLoop() {
  SongParser* parser = SongParser::Inst();
  if (retryCount == 0 && gameMode == GameMode::Endless) {
    curBPM = static_cast<float>(parser->rushBPM);
    IntervalOfCreatingTime = GetDurationOfSingleNote(curBPM);
  }
  SetActive(ObjTierStar[0], true);
  while (true) {
    if (isPlaying) {
      const float dt = FrameTime();
      currentTime += dt;
      if (currentTime > IntervalOfCreatingTime * static_cast<float>(createdNoteRow)) {
        if (parser->IsEndOfSong(createdNoteRow) && parser->loop == 1) {
          isBonusPlaying = true;
          if (hooks.processBonusTime) co_await hooks.processBonusTime();
          isBonusPlaying = false;
          IntervalOfCreatingTime = GetDurationOfSingleNote(curBPM);
          currentTime = IntervalOfCreatingTime * static_cast<float>(createdNoteRow);
          if (gameMode == GameMode::Normal) {
            EndRound();
            co_return;
          }
        }
        ChordsOfCurrentRow = parser->GetChords(createdNoteRow);
        CreateRow(ChordsOfCurrentRow, createdNoteRow, false);
        ++createdNoteRow;
      }
      if (GameObject* board = tileRowContainer.Get()) {
        board->transform().localPosition.y -= dt * ShowingTimePerTile / IntervalOfCreatingTime;
      }
    }
    ArmTouchNotes(*this);  // where the board now stands, until the next frame moves it
    co_await engine::NextFrame{};
  }
}

TileRow* GameManager::CreateRow(const std::vector<Chord>* chords, int rowNumber, bool bonusTile,
                                int* bonusTilesPlaced) {
  GameObject* board = tileRowContainer.Get();
  GameObject* made = board ? SpawnString::Spawn(SpawnStringType::TileRow) : nullptr;
  TileRow* row = made ? made->GetComponent<TileRow>() : nullptr;
  if (!row) {
    engine::Debug::LogError("GameManager: no row to place (the tile pool or the board is missing)");
    return nullptr;
  }
  lastTileGeneratedPosition += ShowingTimePerTile;
  made->SetParent(board, 0);  // drawn beneath the older rows
  made->transform().localScale = {1, 1};
  made->transform().localPosition = {0, lastTileGeneratedPosition};
  const int bonusTiles = row->SetData(*this, chords, rowNumber, bonusTile, PlayerDataManager::Inst()->TileIndex);
  if (bonusTilesPlaced) *bonusTilesPlaced = bonusTiles;
  return row;
}

TileRow* GameManager::FindRow(int rowNumber) const {
  const GameObject* board = tileRowContainer.Get();
  if (!board) return nullptr;
  for (const auto& child : board->Children()) {
    if (!child->activeSelf()) continue;
    if (TileRow* row = child->GetComponent<TileRow>(); row && row->currentRow == rowNumber) return row;
  }
  return nullptr;
}

void GameManager::IncreaseClearRow(int value) {
  SongParser* parser = SongParser::Inst();
  if (parser->GetUpgradePointOfTier(clearRow)) {
    ++tier;
    ++subTier;
    if (tier <= kTopTier) {
      savedJewel += GetJewelCountAboutTier(tier);
      if (hooks.effectUpgradeTier) upgradeTier = StartRoutine(hooks.effectUpgradeTier());
      engine::Debug::Log("TIER : " + std::to_string(tier));
    }
    if (gameMode == GameMode::Endless) {
      curBPM = static_cast<float>(parser->rushBPM + parser->rushBPMIncrementPerLoop * (subTier + 1));
    } else if (subTier <= kLastStarSubTier) {
      curBPM = static_cast<float>(parser->bpm + parser->bpmIncrementPerLoop * (subTier + 1));
    } else {
      curBPM = static_cast<float>(parser->rushBPM + parser->rushBPMIncrementPerLoop * (subTier - kLastStarSubTier));
    }
    IntervalOfCreatingTime = GetDurationOfSingleNote(curBPM);
    currentTime = IntervalOfCreatingTime * static_cast<float>(createdNoteRow);
  }
  clearRow += value;
}

void GameManager::SetCurScore(int value) {
  curScore += value;
  engine::Text* label = textScore.Get();
  if (!label) return;
  label->text = std::to_string(curScore);
  scorePulse_.Kill();
  GameObject* object = label->gameObject();
  object->transform().localScale = {1, 1};
  scorePulse_ = engine::NewSequence(this, object)
                    .Append(engine::ScaleTo(object, {kScorePulseScale, kScorePulseScale}, kScorePulseSeconds))
                    .Append(engine::ScaleTo(object, {1, 1}, kScorePulseSeconds))
                    .handle();
}

int GameManager::GetJewelCountAboutTier(int tier) {
  switch (tier) {
    case 0: return 3;
    case 1: return 4;
    case 2:
    case 3:
    case 4:
    case 5: return 5;
    default: return 0;
  }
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
  const float lift = ImgBG->transform().WorldPosition().y - fromWorldY;
  if (lift <= 0) return;
  const engine::Vec2 at = board->transform().localPosition;
  engine::MoveTo(board, {at.x, at.y + lift}, kSlideBackSeconds);
}

void GameManager::FailGame() {
  if (failurePending_) return;  // two wrong touches in a frame, or a miss seen again: one failure
  failurePending_ = true;
  if (hooks.processGameFail) {
    hooks.processGameFail();
  } else {
    isPlaying = false;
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
  SaveJewel(1);
  PlayEffectGetJewel();
  co_await engine::NextFrame{};
}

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
  isRoundOver = true;
  RoundEnd::End(RoundData(), false);
}
