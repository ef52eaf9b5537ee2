/*
 * Turns play requests made by clip name into backend voices, each tracked in a reusable slot. A
 * request fills a slot and either begins at once or waits for Update to reach its start time.
 * Ending a sound only marks its slot and queues it; Update later empties that queue, frees the
 * slots under a new generation and runs the callbacks. Handles name a slot by index and
 * generation, so slots_, freeSlots_, endedSlots_ and slotOfVoice_ have to stay in step. Without
 * calls to Update, delayed sounds never start and ended slots are never reused.
 */
#include "engine/audio/sound_manager.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "engine/audio/note_name.h"
#include "engine/base/log.h"

namespace engine {
namespace {

// Sums of float frame steps fall a hair short of a delay written in the same floats;
// a microsecond of slack keeps such a play from slipping a whole frame.
constexpr double kDueSlack = 1e-6;

// kDefault is the largest finite float, so it has to be caught before the clamp, which would turn
// a default pitch into 4 instead of 1.
float ValueOr(float value, float fallback, float low, float high, std::string_view what) {
  if (value == SoundManager::kDefault) return fallback;
  if (!std::isfinite(value)) {
    Debug::LogWarning(std::string("sound ") + std::string(what) + " is not a number; the default is used");
    return fallback;
  }
  return std::clamp(value, low, high);
}

// Notes are missing only without a SoundFont, which the engine names once at start-up.
void LogMissing(std::string_view clipName) {
  if (NoteKey(clipName)) return;
  Debug::LogWarning("sound clip not found: " + std::string(clipName));
}

}  // namespace

SoundManager::SoundManager(AudioBackend& backend, const ClipLibrary& library)
    : backend_(backend), library_(library), presses_(backend), self_(std::make_shared<SoundManager* const>(this)) {}

SoundManager::~SoundManager() {
  // Waiting slots have no voice yet and ended ones have given theirs up, so only playing slots
  // need a stop.
  for (const Slot& slot : slots_) {
    if (slot.used && slot.phase == Phase::Playing) backend_.Stop(slot.voice);
  }
}

AudioSource SoundManager::PlaySfx(std::string_view clipName, bool loop, float delaySeconds, float volume,
                                  float pitch, EndCallback onEnd) {
  const ClipLibrary::Entry* entry = library_.Find(clipName);
  if (!entry) {
    LogMissing(clipName);
    return {};
  }
  return Play(*entry, loop, delaySeconds, volume, pitch, std::move(onEnd), {});
}

AudioSource SoundManager::PlayCappedSfx(std::string_view clipName, std::string_view cappedId, float volume,
                                        float pitch) {
  const ClipLibrary::Entry* entry = library_.Find(clipName);
  if (!entry) {
    LogMissing(clipName);
    return {};
  }
  auto cap = caps_.find(cappedId);
  const std::size_t limit = cap == caps_.end() ? kDefaultCap : static_cast<std::size_t>(cap->second);
  std::vector<std::uint32_t> capped;
  // Ended slots stay in use until the next Update, so they are left out by phase or they would
  // count against the cap.
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    const Slot& slot = slots_[i];
    if (slot.used && slot.phase != Phase::Ended && slot.cappedId == cappedId) capped.push_back(i);
  }
  // Slots are reused, so their index says nothing about age; the request order does.
  std::sort(capped.begin(), capped.end(),
            [this](std::uint32_t a, std::uint32_t b) { return slots_[a].order < slots_[b].order; });
  // Leaves limit - 1 sounds, which makes room for the new one. With a limit of 3 and 3 playing,
  // only i = 0 passes (0 + 3 <= 3); with 5 playing after the cap was lowered to 3, the oldest
  // three go.
  for (std::size_t i = 0; i + limit <= capped.size(); ++i) Stop(capped[i]);
  return Play(*entry, false, 0, volume, pitch, nullptr, cappedId);
}

void SoundManager::SetCap(std::string_view cappedId, int maxPlaying) {
  // At least 1, because with a limit of 0 the loop in PlayCappedSfx would index one past the end
  // of its list.
  caps_.insert_or_assign(std::string(cappedId), std::max(maxPlaying, 1));
}

std::string SoundManager::GroupOfClip(std::string_view clipName) const {
  const ClipLibrary::Entry* entry = library_.Find(clipName);
  if (!entry) {
    LogMissing(clipName);
    return {};
  }
  return entry->group;
}

AudioSource SoundManager::Play(const ClipLibrary::Entry& entry, bool loop, float delaySeconds, float volume,
                               float pitch, EndCallback onEnd, std::string_view cappedId) {
  std::uint32_t index = 0;
  if (freeSlots_.empty()) {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  } else {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  }
  // Taken only after emplace_back, which may move every slot and leave an earlier reference
  // dangling.
  Slot& slot = slots_[index];
  slot.used = true;
  slot.clip = entry.clip;
  slot.isNote = entry.group == ClipLibrary::kNotesGroup;
  slot.volume = ValueOr(volume, kDefaultVolume, 0, 1, "volume");
  slot.pitch = ValueOr(pitch, kDefaultPitch, kMinPitch, kMaxPitch, "pitch");
  slot.loop = loop;
  slot.order = nextOrder_++;
  slot.cappedId = cappedId;
  slot.onEnd = std::move(onEnd);
  slot.voice = 0;
  // A negative, NaN or infinite delay counts as none.
  const float delay = std::isfinite(delaySeconds) ? std::max(delaySeconds, 0.0f) : 0.0f;
  // A caller gets this handle even when Begin fails; it is then no longer live, and the callback
  // still runs in a later Update.
  const AudioSource source(self_, index, slot.generation);
  if (delay > 0) {
    slot.phase = Phase::Waiting;
    slot.startAt = now_ + delay;
  } else {
    Begin(index);
  }
  return source;
}

// Gives the slot a voice, preferring one that the current press already started. If the backend
// returns 0, the slot ends through the same path as a finished sound.
void SoundManager::Begin(std::uint32_t index) {
  Slot& slot = slots_[index];
  backend_.Load(slot.clip);
  slot.voice = TakePressVoice(slot);
  if (slot.voice != 0) {
    // A voice taken over was started at the armed notes volume, without this play's own volume, so
    // it is corrected here.
    backend_.SetVolume(slot.voice, EffectiveVolume(slot));
  } else {
    slot.voice = backend_.Start(slot.clip->name, EffectiveVolume(slot), slot.pitch, slot.loop);
  }
  if (slot.voice == 0) {
    End(index);
    return;
  }
  slot.phase = Phase::Playing;
  slotOfVoice_[slot.voice] = index;
}

// Matches by clip name, and only for an unlooped note at default pitch, as the early voice was
// started without knowing the play's settings. The match is removed from the list, so a second
// play of the same note in one press can't share its voice.
VoiceId SoundManager::TakePressVoice(const Slot& slot) {
  if (!slot.isNote || slot.loop || slot.pitch != kDefaultPitch) return 0;
  auto started = std::find_if(pressVoices_.begin(), pressVoices_.end(),
                              [&name = slot.clip->name](const PressNotes::Started& voice) { return voice.clip == name; });
  if (started == pressVoices_.end()) return 0;
  const VoiceId voice = started->voice;
  pressVoices_.erase(started);
  return voice;
}

void SoundManager::ArmPresses(std::vector<PressNotes::Area> areas) {
  for (PressNotes::Area& area : areas) {
    std::erase_if(area.clips, [this](const std::string& clip) {
      const ClipLibrary::Entry* entry = library_.Find(clip);
      if (!entry || entry->group != ClipLibrary::kNotesGroup) return true;
      // Loaded while arming, since the press may start the note before any play reaches Begin.
      backend_.Load(entry->clip);
      return false;
    });
  }
  std::erase_if(areas, [](const PressNotes::Area& area) { return area.clips.empty(); });
  presses_.Arm(std::move(areas), notesMuted_ ? 0.0f : notesVolume_);
}

// Begin finds the claimed voices in pressVoices_ only while `handle` runs. A delayed note begins
// later, in Update, and so starts a voice of its own.
void SoundManager::HandlePress(const PressNotes::Press& press, const std::function<void()>& handle) {
  pressVoices_ = presses_.Claim(press);
  handle();
  // The list is emptied as it is read, so no later play can take over a voice stopped here.
  for (const PressNotes::Started& left : std::exchange(pressVoices_, {})) backend_.Stop(left.voice);
}

// The slot must not have ended already: a second call would queue it twice, and Update would then
// free one index twice and let two sounds share it. Dropping the voice from the map keeps a later
// poll from ending it again.
void SoundManager::End(std::uint32_t index) {
  Slot& slot = slots_[index];
  slot.phase = Phase::Ended;
  if (slot.voice != 0) slotOfVoice_.erase(slot.voice);
  endedSlots_.push_back(index);
}

// Also cancels a waiting sound, which has no voice to stop and just leaves the waiting phase.
void SoundManager::Stop(std::uint32_t index) {
  if (slots_[index].phase == Phase::Playing) backend_.Stop(slots_[index].voice);
  End(index);
}

float SoundManager::SecondsToNextStart() const {
  double soonest = std::numeric_limits<double>::infinity();
  for (const Slot& slot : slots_) {
    if (slot.used && slot.phase == Phase::Waiting) soonest = std::min(soonest, slot.startAt - now_);
  }
  return static_cast<float>(std::max(soonest, 0.0));
}

void SoundManager::Update(float deltaSeconds) {
  // A negative or non-finite step adds nothing, so the clock never runs backwards.
  now_ += std::isfinite(deltaSeconds) ? std::max(deltaSeconds, 0.0f) : 0.0f;

  std::vector<std::uint32_t> due;
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    const Slot& slot = slots_[i];
    if (slot.used && slot.phase == Phase::Waiting && slot.startAt <= now_ + kDueSlack) due.push_back(i);
  }
  // Sounds due in the same frame begin in the order of their start times: of delays 0.1 and 0.05,
  // the second begins first. Equal times fall back to request order.
  std::sort(due.begin(), due.end(), [this](std::uint32_t a, std::uint32_t b) {
    return std::tuple(slots_[a].startAt, slots_[a].order) < std::tuple(slots_[b].startAt, slots_[b].order);
  });
  for (std::uint32_t index : due) Begin(index);

  for (VoiceId voice : backend_.PollEnded(deltaSeconds)) {
    auto it = slotOfVoice_.find(voice);
    if (it != slotOfVoice_.end()) End(it->second);
  }

  // Slots are freed before any callback runs, so a callback may play again.
  std::vector<EndCallback> callbacks;
  for (std::uint32_t index : std::exchange(endedSlots_, {})) {
    Slot& slot = slots_[index];
    if (slot.onEnd) callbacks.push_back(std::move(slot.onEnd));
    // Resetting the slot drops its clip and settings, but the generation must go on: a handle made
    // at generation 4 no longer matches once the slot is at 5.
    const std::uint32_t generation = slot.generation + 1;
    slot = Slot{};
    slot.generation = generation;
    freeSlots_.push_back(index);
  }
  // Callbacks were moved to a local list because a play made inside one may grow slots_. A sound
  // they stop has its own callback run in the next Update.
  for (const EndCallback& callback : callbacks) callback();
}

void SoundManager::SetEffectsMuted(bool muted) {
  effectsMuted_ = muted;
  ApplyVolumes();
}

void SoundManager::SetNotesMuted(bool muted) {
  notesMuted_ = muted;
  ApplyVolumes();
}

void SoundManager::SetNotesVolume(float volume) {
  // The current volume is the fallback, so kDefault or NaN changes nothing.
  notesVolume_ = ValueOr(volume, notesVolume_, 0, 1, "volume");
  ApplyVolumes();
}

void SoundManager::SetEffectsVolume(float volume) {
  effectsVolume_ = ValueOr(volume, effectsVolume_, 0, 1, "volume");
  ApplyVolumes();
}

// Waiting sounds are skipped, as Begin works out their volume when they start.
void SoundManager::ApplyVolumes() {
  for (const Slot& slot : slots_) {
    if (slot.used && slot.phase == Phase::Playing) backend_.SetVolume(slot.voice, EffectiveVolume(slot));
  }
}

float SoundManager::EffectiveVolume(const Slot& slot) const {
  if (slot.isNote) return notesMuted_ ? 0.0f : slot.volume * notesVolume_;
  return effectsMuted_ ? 0.0f : slot.volume * effectsVolume_;
}

// The generation tells a handle's own sound from a later one in the same slot.
bool SoundManager::IsLive(std::uint32_t index, std::uint32_t generation) const {
  return index < slots_.size() && slots_[index].used && slots_[index].generation == generation &&
         slots_[index].phase != Phase::Ended;
}

// A slot stays in the playing phase until Update polls the backend, so the backend is asked as
// well.
bool SoundManager::IsSounding(std::uint32_t index, std::uint32_t generation) const {
  return IsLive(index, generation) && slots_[index].phase == Phase::Playing && backend_.IsPlaying(slots_[index].voice);
}

}  // namespace engine
