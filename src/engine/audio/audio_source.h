#pragma once
#include <cstdint>
#include <memory>

namespace engine {

class SoundManager;

// A weak handle to a sound started by the SoundManager. The slot it names is reused
// under a new generation once the sound has ended, so a stale handle reads as absent
// and never reaches another sound; it is safe to keep past the manager too.
class AudioSource {
 public:
  AudioSource() = default;

  // True while the sound waits for its delay or plays.
  explicit operator bool() const;
  // True while it sounds (not during its delay).
  bool IsPlaying() const;
  // Ends it now, as if it had finished: its end callback runs at the next Update.
  void Stop() const;

 private:
  friend class SoundManager;
  AudioSource(std::weak_ptr<SoundManager* const> owner, std::uint32_t slot, std::uint32_t generation)
      : owner_(std::move(owner)), slot_(slot), generation_(generation) {}
  SoundManager* Owner() const;

  std::weak_ptr<SoundManager* const> owner_;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace engine
