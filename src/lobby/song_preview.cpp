#include "lobby/song_preview.h"

#include <random>

#include "charts/chart_reader.h"
#include "charts/song_chart.h"
#include "charts/song_parser.h"
#include "data/song_data.h"
#include "engine/base/json_reader.h"
#include "engine/base/resources.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/world.h"
#include "engine/runtime/services.h"
#include "engine/ui/event_system.h"
#include "lobby/item_list_music.h"
#include "ui/popup_manager.h"
#include "ui/scene_control_manager.h"

namespace {

// The song's notes from its start to the end of its opening rows, with their
// delays in seconds at the song's own tempo; empty when the chart cannot be read.
std::vector<std::pair<float, std::string>> OpeningNotes(const Music& music) {
  std::vector<std::pair<float, std::string>> notes;
  const auto text = engine::Resources::LoadText(music.musicFile);
  if (!text) return notes;
  engine::JsonReader json(ChartReader::Limits());
  const auto root = json.Parse(*text, music.musicFile);
  const float rowSeconds = SongParser::Exists() ? SongParser::Inst()->singleKeyDuration : 0.25f;
  std::mt19937 lanes;  // the lanes drawn while reading are not heard
  SongChart chart;
  if (!root || !ChartReader(rowSeconds, lanes).Read(*root, chart) || chart.bpm <= 0) return notes;
  // A row lasts rowSeconds of chart time at 120 bpm.
  const double toSeconds = 120.0 / chart.bpm, end = SongPreview::kPhraseRows * rowSeconds;
  for (const auto& [time, chords] : chart.dicChord) {
    for (const Chord& chord : chords) {
      for (const Note& note : chord.Notes) {
        if (note.Time >= end || notes.size() >= SongPreview::kMaxNotes) return notes;
        notes.emplace_back(static_cast<float>(note.Time * toSeconds), note.Key);
      }
    }
  }
  return notes;
}

}  // namespace

void SongPreview::OnRowFocused(int songIndex) {
  focused_ = songIndex;
  hovered_.Reset();
}

void SongPreview::OnRowLeft() { focused_ = 0; }

// Read each frame; only a change counts, so a hover after it still wins.
void SongPreview::FollowKeyboardFocus() {
  const engine::EventSystem* events = engine::EventSystem::Current();
  engine::Selectable* control = events && events->navigation().ringShown() ? events->navigation().focused() : nullptr;
  if (control == keyFocus_.Get()) return;
  keyFocus_ = control;
  const ItemListMusic* row = control ? control->gameObject()->GetComponentInParent<ItemListMusic>() : nullptr;
  if (row && row->music) {
    OnRowFocused(row->Index());
  } else {
    OnRowLeft();
  }
}

void SongPreview::OnRowHovered(ItemListMusic& row) {
  hovered_ = &row;
  focused_ = 0;
}

void SongPreview::OnRowUnhovered(ItemListMusic& row) {
  if (hovered_.Get() == &row) hovered_.Reset();
}

int SongPreview::WantedSong() const {
  if (const ItemListMusic* row = hovered_.Get()) return row->music ? row->Index() : 0;
  return focused_;
}

bool SongPreview::MayPlay() const {
  const engine::SoundManager* sound = engine::Services::sound;
  if (!sound || sound->NotesMuted() || !(sound->NotesVolume() > 0)) return false;
  if (PopupManager::Exists() && PopupManager::Inst()->CurrentPopupType != PopupType::None) return false;
  const engine::EventSystem* events = engine::EventSystem::Current();
  if (events && (!events->enabled() || events->PressedPointerCount() > 0)) return false;
  // Nothing once the player has chosen a round, through the loading between the screens.
  const SceneControlManager* scenes = SceneControlManager::Exists() ? SceneControlManager::Inst() : nullptr;
  return !scenes || (!scenes->IsLoadingScene && scenes->CurrentSceneType == SceneType::Lobby);
}

void SongPreview::Update() {
  FollowKeyboardFocus();
  // A list that moved since the last frame scrolls: the wait starts over once it stands.
  const engine::Vec2 at = content ? content->transform().localPosition : engine::Vec2{};
  const bool scrolled = at != contentAt_;
  contentAt_ = at;
  const int wanted = MayPlay() ? WantedSong() : 0;
  if (wanted != waitingFor_ || scrolled) {
    Stop();
    waitingFor_ = wanted;
    waited_ = 0;
  }
  if (waitingFor_ == 0 || playing_ != 0) return;
  waited_ += engine::World::Current().time().unscaledDeltaTime;
  if (waited_ >= kWaitSeconds) Play(waitingFor_);
}

void SongPreview::Play(int songIndex) {
  playing_ = songIndex;  // played once a visit, even when the chart gives nothing to hear
  const Music* music = SongData::Exists() ? SongData::Inst()->Find(songIndex) : nullptr;
  engine::SoundManager* sound = engine::Services::sound;
  if (!music || !sound) return;
  for (const auto& [delay, clip] : OpeningNotes(*music)) voices_.push_back(sound->PlaySfx(clip, false, delay, kVolume));
}

void SongPreview::Stop() {
  for (const engine::AudioSource& voice : voices_) voice.Stop();
  voices_.clear();
  playing_ = 0;
}
