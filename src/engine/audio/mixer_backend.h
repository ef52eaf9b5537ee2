#pragma once
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/peak_limiter.h"

struct Mix_Chunk;

namespace engine {

struct MixerSettings {
  int bufferFrames = 256;  // one buffer at 48 kHz: 5.3 ms
  int voices = 64;         // mixer channels; fast passages overlap many ringing notes
};

// SDL_mixer on the audio device at 48 kHz stereo 16-bit, the clips' own format, so
// chunks point straight at clip memory. A pitched play resamples its clip once and
// keeps the copy for the next play at that pitch. The channels are summed with
// headroom and the sum goes through a PeakLimiter, so the mix never clips. Only one
// can be open at a time.
class MixerBackend final : public AudioBackend {
 public:
  static constexpr int kMaxVoices = 256;

  explicit MixerBackend(MixerSettings settings = {});
  ~MixerBackend() override;
  MixerBackend(const MixerBackend&) = delete;
  MixerBackend& operator=(const MixerBackend&) = delete;

  bool Open() override;
  void Close() override;
  void Load(std::shared_ptr<const AudioClip> clip) override;
  VoiceId Start(std::string_view clipName, float volume, float pitch, bool loop) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetVolume(VoiceId voice, float volume) override;
  std::vector<VoiceId> PollEnded(float deltaSeconds) override;

  // Why the last Open failed.
  const std::string& OpenError() const { return openError_; }
  const MixerSettings& Settings() const { return settings_; }
  // Samples the channels' sum clipped, before the limiter; 0 when the headroom held.
  std::uint64_t ClippedInMix() const { return limiter_.ClippedInput(); }

 private:
  struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const;
  };
  using Chunk = std::unique_ptr<Mix_Chunk, ChunkFree>;
  struct Pitched {
    AudioClip clip;  // empty at pitch 1, where the chunk reads the loaded clip
    Chunk chunk;
  };
  struct Loaded {
    std::shared_ptr<const AudioClip> clip;
    std::map<int, Pitched> byPitch;  // pitch in thousandths
  };

  static void OnChannelFinished(int channel);
  static void OnMixed(int channel, void* stream, int bytes, void* self);
  Mix_Chunk* ChunkFor(Loaded& loaded, float pitch);
  void CollectFinished();
  int ChannelOf(VoiceId voice) const;

  MixerSettings settings_;
  std::string openError_;
  bool open_ = false;
  std::map<std::string, Loaded, std::less<>> clips_;
  std::vector<VoiceId> voiceOnChannel_;
  std::unique_ptr<std::atomic<bool>[]> finished_;  // raised on the audio thread
  std::vector<VoiceId> ended_;
  std::uint32_t serial_ = 0;
  PeakLimiter limiter_;  // used on the audio thread only

  static std::atomic<MixerBackend*> openBackend_;
};

}  // namespace engine
