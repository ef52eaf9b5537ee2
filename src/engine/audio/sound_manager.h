#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/press_notes.h"

namespace engine {

// Plays the library's clips by name as sound effects, on the main thread.
// - Delays count the seconds passed to Update, which may be scaled game time.
// - A sound's end callback runs once, in Update, when the sound ends for any reason:
//   it finished, was stopped, was cut by its cap, or could not start. A missing clip is
//   logged and plays nothing at all: no handle, no callback.
// - The notes group is governed by the notes volume and the notes mute; every other
//   group is an effect, governed by the effects volume and the effect mute. A muted
//   sound still plays, at volume 0, so its callback and cap work as usual.
// - Capped plays: at the cap the oldest sound of that id is stopped, since the newest
//   is the one the player just caused.
// - A press may start its notes before its frame (PressNotes): the game arms them each
//   frame, and the frame that handles the press takes over what it started.
class SoundManager {
 public:
  static constexpr float kDefault = std::numeric_limits<float>::max();  // "default volume/pitch"
  static constexpr float kDefaultVolume = 1;
  static constexpr float kDefaultPitch = 1;
  static constexpr float kMinPitch = 0.25f;
  static constexpr float kMaxPitch = 4;
  static constexpr int kDefaultCap = 3;
  using EndCallback = std::function<void()>;

  // Both must outlive the manager.
  SoundManager(AudioBackend& backend, const ClipLibrary& library);
  ~SoundManager();  // stops its sounds; their callbacks do not run
  SoundManager(const SoundManager&) = delete;
  SoundManager& operator=(const SoundManager&) = delete;

  // Volume 0..1 and pitch (speed factor) are clamped; kDefault or a non-finite value
  // gives the default. A delay of 0 starts the sound at once.
  AudioSource PlaySfx(std::string_view clipName, bool loop = false, float delaySeconds = 0,
                      float volume = kDefault, float pitch = kDefault, EndCallback onEnd = nullptr);
  AudioSource PlayCappedSfx(std::string_view clipName, std::string_view cappedId, float volume = kDefault,
                            float pitch = kDefault);
  // How many sounds of the id may play at once (at least 1).
  void SetCap(std::string_view cappedId, int maxPlaying);

  // The group the clip was added with; empty (logged) for a missing clip.
  std::string GroupOfClip(std::string_view clipName) const;

  void SetEffectsMuted(bool muted);
  bool EffectsMuted() const { return effectsMuted_; }
  void SetNotesMuted(bool muted);
  bool NotesMuted() const { return notesMuted_; }
  void SetNotesVolume(float volume);
  float NotesVolume() const { return notesVolume_; }
  void SetEffectsVolume(float volume);
  float EffectsVolume() const { return effectsVolume_; }

  // Once per frame: starts delayed sounds that are due, then runs end callbacks.
  void Update(float deltaSeconds);
  // Seconds of Update until the next delayed sound starts; infinite when none waits.
  float SecondsToNextStart() const;

  // The note clips a press inside each area would play at once, at the notes volume;
  // armed until the engine disarms them at the next frame's start. Clips that are not
  // notes are left out.
  void ArmPresses(std::vector<PressNotes::Area> areas);
  PressNotes& Presses() { return presses_; }
  // Runs `handle` for a press: its plays of the notes the press already started, at
  // once and at their own pitch, take those voices over; the ones left are stopped.
  void HandlePress(const PressNotes::Press& press, const std::function<void()>& handle);

 private:
  friend class AudioSource;
  enum class Phase { Waiting, Playing, Ended };
  struct Slot {
    std::uint32_t generation = 0;
    bool used = false;
    Phase phase = Phase::Ended;
    std::shared_ptr<const AudioClip> clip;
    bool isNote = false;
    float volume = kDefaultVolume;
    float pitch = kDefaultPitch;
    bool loop = false;
    double startAt = 0;
    std::uint64_t order = 0;  // request order: the oldest is the lowest
    std::string cappedId;
    EndCallback onEnd;
    VoiceId voice = 0;
  };

  AudioSource Play(const ClipLibrary::Entry& entry, bool loop, float delaySeconds, float volume, float pitch,
                   EndCallback onEnd, std::string_view cappedId);
  void Begin(std::uint32_t slot);
  VoiceId TakePressVoice(const Slot& slot);
  void End(std::uint32_t slot);
  void Stop(std::uint32_t slot);
  void ApplyVolumes();
  float EffectiveVolume(const Slot& slot) const;
  bool IsLive(std::uint32_t slot, std::uint32_t generation) const;
  bool IsSounding(std::uint32_t slot, std::uint32_t generation) const;

  AudioBackend& backend_;
  const ClipLibrary& library_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<std::uint32_t> endedSlots_;  // ended, callback not yet run
  std::unordered_map<VoiceId, std::uint32_t> slotOfVoice_;
  std::map<std::string, int, std::less<>> caps_;
  double now_ = 0;
  std::uint64_t nextOrder_ = 0;
  bool effectsMuted_ = false;
  bool notesMuted_ = false;
  float notesVolume_ = 1;
  float effectsVolume_ = 1;
  PressNotes presses_;
  std::vector<PressNotes::Started> pressVoices_;  // of the press being handled
  std::shared_ptr<SoundManager* const> self_;  // handles hold it weakly
};

}  // namespace engine
