#pragma once
#include <functional>

// What the player is owed a word about, beyond the log: the game's set-up or its
// storage keeps something from working as it should.
enum class Notice { NoSoundFont, ProgressReadOnly, ProgressDiskFull, ProgressNotSaved };

// Notices are said on the lobby, once a run each, in the player's language, each in
// a common message over whatever else the lobby opened, the next when it closes.
// What they tell is asked each time the lobby shows, so a disk that fills during a
// round is told when the round is over.
class Notices {
 public:
  // Set by the start-up: true when the piano has no notes (no SoundFont, or none that loads).
  static inline std::function<bool()> isPianoSilent;

  // Opens the message for the first notice that holds and was not said yet, if any.
  static void ShowPending();
  // A new run, or its end: nothing said, nothing asked.
  static void Reset();
};
