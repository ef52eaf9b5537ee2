#pragma once
#include <string>

struct Music;

// What every song unlock records: the all-time counter (stored at once) and the
// analytics report. `costType` is "AD", "Jewel" or "Package".
void RecordSongUnlock(const Music& music, const std::string& costType, int costInJewel);
