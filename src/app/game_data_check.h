#pragma once
#include <string>
#include <vector>

// What the data folder (Resources' root) lacks of what every screen reads: the
// sheets, and a chart to play. Empty when nothing is missing.
std::vector<std::string> MissingGameData();
