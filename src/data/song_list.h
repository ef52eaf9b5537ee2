#pragma once
#include <cstddef>
#include <string>
#include <vector>

// The chart files in song order ("charts/ode_to_joy.json"), song n at position
// n - 1. The order comes from "SongList" (one chart file name a line, '#'
// starts a comment) so that a new song is appended and never renumbers the
// songs whose progress is stored by position. Without the list, every chart
// in charts/ by file name.
struct SongList {
  static constexpr std::size_t kMaxSongs = 2000;  // as many as the song sheet has rows for

  static std::vector<std::string> Load();
};
