#pragma once
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/base/math.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"

class ItemListMusic;

// Lets a player hear a song before playing it: the song row under the mouse, or the
// one the keyboard's focus is on, plays the song's opening phrase quietly on the
// round's piano after a short wait. One phrase at a time, and none while a popup is
// open, a finger or button is down (a drag, a press), the list scrolls, or the piano
// is silent; any of these stops the one playing, as does the row being left.
// It sits on a song list, whose rows tell it where the mouse is.
class SongPreview : public engine::Component {
 public:
  static constexpr float kWaitSeconds = 0.6f;
  static constexpr float kVolume = 0.35f;      // of the piano's volume
  static constexpr double kPhraseRows = 16;    // the opening: this many rows of the chart
  static constexpr std::size_t kMaxNotes = 48;

  engine::Ref<engine::GameObject> content;  // the list's scrolled content

  // The mouse came over a row, or left it; the row's song is read when the wait ends,
  // since a recycled row may show another song by then.
  void OnRowHovered(ItemListMusic& row);
  void OnRowUnhovered(ItemListMusic& row);
  // The song whose phrase plays now; 0 for none.
  int PlayingSong() const { return playing_; }

 protected:
  void Update() override;
  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

 private:
  // The keyboard's focus, while its ring shows, on a row of song `songIndex`, or off the rows.
  void FollowKeyboardFocus();
  void OnRowFocused(int songIndex);
  void OnRowLeft();
  int WantedSong() const;
  bool MayPlay() const;
  void Play(int songIndex);
  void Stop();

  engine::Ref<ItemListMusic> hovered_;
  engine::Ref<engine::Selectable> keyFocus_;  // the focused control last seen
  int focused_ = 0;
  int waitingFor_ = 0;  // the song the wait is for
  float waited_ = 0;
  int playing_ = 0;
  engine::Vec2 contentAt_;
  std::vector<engine::AudioSource> voices_;
};
