#pragma once

// What the player is owed a word about, beyond the log: the game's set-up or its
// storage keeps something from working as it should.
enum class Notice { NoSoundFont, ProgressReadOnly, ProgressDiskFull, ProgressNotSaved };

// Notices are said on the lobby, once a run each, in the player's language, each in
// a common message over whatever else the lobby opened, the next when it closes. The progress store's trouble
// is asked for each time the lobby shows, so a disk that fills during a round is
// told when the round is over.
class Notices {
 public:
  static void Post(Notice notice);
  // Opens the message for what was posted, or went wrong with the progress store,
  // and was not said yet; nothing when there is none.
  static void ShowPending();
  // A new run: nothing posted, nothing said.
  static void Reset();
};
