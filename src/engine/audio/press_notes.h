#pragma once
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/base/math.h"

namespace engine {

// Lets a press start its notes on the thread that delivers it, before the frame that
// handles it: on a phone touches come on their own thread while the main thread may be
// drawing. Each frame the game arms the areas where a press would start notes at once,
// each with the key that would touch it there; a press inside one, or of its key,
// starts them and spends the area. The frame that then handles the
// press claims the voices it started (SoundManager::HandlePress).
class PressNotes {
 public:
  struct Area {
    Vec2 min, max;                   // canvas units, edges included
    std::vector<std::string> clips;  // loaded in the backend
    std::int32_t key = 0;            // SDL keycode; 0: no key touches it
  };
  // A press as the platform stamped it: its pointer and stamp name it, so the frame
  // finds it again even if the window was resized in between.
  struct Press {
    Vec2 position;  // canvas units
    std::int64_t pointerId = 0;
    std::uint32_t timeMs = 0;
    std::int32_t key = 0;  // SDL keycode of a key press; 0 for a pointer's
    bool SameAs(const Press& other) const {
      return pointerId == other.pointerId && timeMs == other.timeMs && key == other.key;
    }
  };
  struct Started {
    std::string clip;
    VoiceId voice = 0;
  };

  // The backend must take Start from any thread (a LockedBackend).
  explicit PressNotes(AudioBackend& backend) : backend_(backend) {}

  // Main thread: the areas of this frame, started at `volume`; Disarm takes them back.
  void Arm(std::vector<Area> areas, float volume);
  // Main thread, at each frame's start. Voices of presses no frame claimed for a
  // quarter of a second are stopped: their press never reached the game.
  void Disarm();
  // Any thread: starts the notes of the armed area under the press (or of its key), once.
  void Arrive(const Press& press);
  // Main thread: the voices `press` started, now the caller's to keep or stop; voices
  // of unclaimed presses that came before it are stopped.
  std::vector<Started> Claim(const Press& press);

 private:
  using Clock = std::chrono::steady_clock;
  struct Armed {
    Area area;
    bool spent = false;
  };
  struct Sounding {
    Press press;
    Clock::time_point arrived;
    std::vector<Started> started;
  };
  void StopAll(const std::vector<Sounding>& presses);

  AudioBackend& backend_;
  std::mutex lock_;  // over everything below
  std::vector<Armed> armed_;
  float volume_ = 1;
  std::vector<Sounding> sounding_;  // in arrival order
};

}  // namespace engine
