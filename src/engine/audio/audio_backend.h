#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// One playing sound of a backend; 0 is never a voice.
using VoiceId = std::uint32_t;

// Where sounds go: the audio device, nowhere, or a record for tests. Calls come from
// the main thread, and Start also from the thread delivering presses (PressNotes): the
// engine keeps its backend behind a LockedBackend. The audio thread, where there is
// one, only raises flags that PollEnded reads.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Runs once at start-up, before anything plays; false when there is no device.
  virtual bool Open() = 0;
  // Runs at shut-down (or before reopening); every voice stops and is reported ended.
  virtual void Close() = 0;
  // Runs before a clip's plays; the same clip again is a no-op, another clip under a
  // loaded name replaces it (stopping the voices of the old one).
  virtual void Load(std::shared_ptr<const AudioClip> clip) = 0;
  // Runs when a sound is due: starts a loaded clip at volume 0..1 and pitch (speed
  // factor); 0 when it cannot play.
  virtual VoiceId Start(std::string_view clipName, float volume, float pitch, bool loop) = 0;
  // Runs when a sound is cut short; the voice is reported by the next PollEnded.
  virtual void Stop(VoiceId voice) = 0;
  // Runs when the game asks about a voice: false once it ended or was stopped.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // Runs when a master volume or the mute changes while a voice plays.
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // Runs once per frame: the voices that ended since the last poll. deltaSeconds is
  // the frame's time, by which backends without a device end their voices.
  virtual std::vector<VoiceId> PollEnded(float deltaSeconds) = 0;
};

}  // namespace engine
