#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "scores/score.h"

namespace tools {

// The tiles that carry the three tier points: the first tile starting at or
// after a third of the song, the first at or after two thirds, and the last
// tile, whose touch ends the song's play (the rows after it are the closing
// empty rows). Always three different tiles of a score with at least three.
std::array<std::size_t, kTierPointCount> TierTiles(const Score& score);

// The chart JSON the game loads, one note per line with times in 3 decimals,
// so that the same score always gives the same bytes. Heads stand on the row
// grid; each is followed by its tier marker, if any, and its sounding notes in time order.
std::string WriteChart(const Score& score, std::string_view id);

}  // namespace tools
