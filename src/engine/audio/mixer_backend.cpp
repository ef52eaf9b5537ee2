/*
 * Plays loaded clips on SDL_mixer channels and gives each play a voice id. Start picks a free
 * channel and records the id in voiceOnChannel_; when the channel ends, SDL_mixer's callback
 * raises its flag in finished_, and CollectFinished, run by Start and PollEnded, turns the flag
 * into an entry in ended_. The summed channels pass through limiter_ on the audio thread. Apart
 * from the flags and the open-backend pointer, the voice and clip state is not synchronised here,
 * so calls from several threads need a lock around them.
 */
#include "engine/audio/mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/alsa_messages.h"
#include "engine/base/log.h"

namespace engine {
namespace {

constexpr int kChannelBits = 8;  // a voice id is (serial << 8) | channel

int MixVolume(float volume) {
  // NaN would pass through clamp, so non-finite volumes become silence. With MIX_MAX_VOLUME at
  // 128, 0.5 gives 64 and 1.7 gives 128.
  if (!std::isfinite(volume)) return 0;
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::atomic<MixerBackend*> MixerBackend::openBackend_{nullptr};

void MixerBackend::ChunkFree::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

MixerBackend::MixerBackend(MixerSettings settings) : settings_(settings) {
  settings_.bufferFrames = std::clamp(settings_.bufferFrames, 32, 8192);
  settings_.voices = std::clamp(settings_.voices, 1, kMaxVoices);
}

MixerBackend::~MixerBackend() { Close(); }

bool MixerBackend::Open() {
  if (open_) return true;
  MixerBackend* none = nullptr;
  // SDL_mixer's state is global to the process, so this pointer doubles as a claim on it: it is
  // taken before SDL is touched, and each failure below gives it back.
  if (!openBackend_.compare_exchange_strong(none, this)) {
    openError_ = "another mixer is already open";
    return false;
  }
  SilenceAlsaMessages();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    openError_ = std::string("SDL audio: ") + SDL_GetError();
    openBackend_ = nullptr;
    return false;
  }
  // No format changes allowed: SDL converts for the device, and the mixer stays in the
  // clips' format.
  if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, AudioClip::kChannels,
                          settings_.bufferFrames, nullptr, 0) != 0) {
    openError_ = std::string("SDL_mixer: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    openBackend_ = nullptr;
    return false;
  }
  Mix_AllocateChannels(settings_.voices);
  voiceOnChannel_.assign(settings_.voices, 0);
  finished_ = std::make_unique<std::atomic<bool>[]>(settings_.voices);
  Mix_ChannelFinished(&MixerBackend::OnChannelFinished);
  // 128 / 4 = 32, so the channels sum at a quarter of their level, and the limiter multiplies the
  // sum by 4 again.
  Mix_MasterVolume(MIX_MAX_VOLUME / PeakLimiter::kHeadroom);
  Mix_RegisterEffect(MIX_CHANNEL_POST, &MixerBackend::OnMixed, nullptr, this);
  openError_.clear();
  open_ = true;
  return true;
}

void MixerBackend::Close() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_ChannelFinished(nullptr);
  Mix_UnregisterAllEffects(MIX_CHANNEL_POST);
  // Voices still on a channel count as ended, and the next PollEnded reports them even though the
  // mixer is closed.
  for (VoiceId voice : voiceOnChannel_) {
    if (voice != 0) ended_.push_back(voice);
  }
  voiceOnChannel_.clear();
  for (auto& [name, loaded] : clips_) loaded.byPitch.clear();  // chunks need the open mixer
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  finished_.reset();
  open_ = false;
  openBackend_ = nullptr;
}

void MixerBackend::OnChannelFinished(int channel) {
  // SDL_mixer forbids calling its functions from this callback, so it just raises a flag for
  // CollectFinished to find.
  MixerBackend* self = openBackend_.load();
  if (self && self->finished_ && channel >= 0 && channel < self->settings_.voices) {
    self->finished_[channel].store(true);
  }
}

void MixerBackend::OnMixed(int, void* stream, int bytes, void* self) {
  static_cast<MixerBackend*>(self)->limiter_.Process(static_cast<std::int16_t*>(stream),
                                                      static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
}

void MixerBackend::Load(std::shared_ptr<const AudioClip> clip) {
  if (!clip) return;
  auto it = clips_.find(clip->name);
  if (it != clips_.end()) {
    if (it->second.clip == clip) return;
    clips_.erase(it);  // freeing its chunks halts the voices that play them
  }
  std::string name = clip->name;
  clips_.emplace(std::move(name), Loaded{std::move(clip), {}});
}

Mix_Chunk* MixerBackend::ChunkFor(Loaded& loaded, float pitch) {
  // Pitches are shared to the nearest thousandth: 1.4983 and 1.498 both use key 1498, and 1.0004
  // becomes 1000, which plays the loaded clip itself.
  const int key = static_cast<int>(std::lround(pitch * 1000));
  auto it = loaded.byPitch.find(key);
  if (it == loaded.byPitch.end()) {
    Pitched pitched;
    if (key != 1000) pitched.clip = Resampled(*loaded.clip, key / 1000.0f);
    const AudioClip& source = key == 1000 ? *loaded.clip : pitched.clip;
    // SDL_mixer only reads the buffer; it takes a non-const pointer for historic reasons.
    auto* bytes = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(source.samples.data()));
    pitched.chunk.reset(Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(source.samples.size() * sizeof(std::int16_t))));
    if (!pitched.chunk) return nullptr;
    // Moving the vector of samples keeps its buffer where it is, so the chunk's pointer stays
    // valid.
    it = loaded.byPitch.emplace(key, std::move(pitched)).first;
  }
  return it->second.chunk.get();
}

void MixerBackend::CollectFinished() {
  for (int channel = 0; channel < settings_.voices && open_; ++channel) {
    if (voiceOnChannel_[channel] != 0 && finished_[channel].exchange(false)) {
      ended_.push_back(std::exchange(voiceOnChannel_[channel], 0));
    }
  }
}

VoiceId MixerBackend::Start(std::string_view clipName, float volume, float pitch, bool loop) {
  auto it = clips_.find(clipName);
  if (!open_ || it == clips_.end() || it->second.clip->Frames() == 0) return 0;
  if (!(pitch > 0) || !std::isfinite(pitch)) return 0;
  Mix_Chunk* chunk = ChunkFor(it->second, pitch);
  if (!chunk) {
    Debug::LogWarning(std::string("SDL_mixer cannot load ") + std::string(clipName) + ": " + Mix_GetError());
    return 0;
  }
  // Frees the channels of voices that have ended since the last poll; their ids wait in ended_.
  CollectFinished();
  // The channel is chosen here, not by the mixer, so its volume is set before it sounds.
  auto freeChannel = std::find(voiceOnChannel_.begin(), voiceOnChannel_.end(), VoiceId{0});
  if (freeChannel == voiceOnChannel_.end()) {
    Debug::LogWarning("all " + std::to_string(settings_.voices) + " audio voices are busy; dropped " +
                      std::string(clipName));
    return 0;
  }
  const int channel = static_cast<int>(freeChannel - voiceOnChannel_.begin());
  // Cleared before playing: done afterwards, it could erase the ending of a very short clip.
  finished_[channel].store(false);
  Mix_Volume(channel, MixVolume(volume));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    Debug::LogWarning(std::string("SDL_mixer cannot play ") + std::string(clipName) + ": " + Mix_GetError());
    return 0;
  }
  serial_ = (serial_ + 1) & ((1u << (32 - kChannelBits)) - 1);
  // Serial 0 is skipped, as on channel 0 it would make the id 0, which means no voice. Serial 3 on
  // channel 5 gives 3 * 256 + 5 = 773.
  if (serial_ == 0) serial_ = 1;
  const VoiceId voice = (serial_ << kChannelBits) | static_cast<VoiceId>(channel);
  *freeChannel = voice;
  return voice;
}

int MixerBackend::ChannelOf(VoiceId voice) const {
  const int channel = static_cast<int>(voice & ((1u << kChannelBits) - 1));
  if (voice == 0 || channel >= static_cast<int>(voiceOnChannel_.size())) return -1;
  // An old id fails here once its channel is reused: 773 and 1029 both name channel 5, but just
  // one of them is stored.
  return voiceOnChannel_[channel] == voice ? channel : -1;
}

void MixerBackend::Stop(VoiceId voice) {
  const int channel = ChannelOf(voice);
  // Halting runs the finished callback, so the voice is freed and reported by CollectFinished like
  // one that ran out.
  if (channel >= 0) Mix_HaltChannel(channel);
}

bool MixerBackend::IsPlaying(VoiceId voice) const {
  const int channel = ChannelOf(voice);
  return channel >= 0 && !finished_[channel].load();
}

void MixerBackend::SetVolume(VoiceId voice, float volume) {
  const int channel = ChannelOf(voice);
  if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

std::vector<VoiceId> MixerBackend::PollEnded(float) {
  CollectFinished();
  return std::exchange(ended_, {});
}

}  // namespace engine
