#pragma once

struct RoundEnded;

// What a round that ended pays and stores, before its result shows it: its jewels,
// the song's tier and best score, and the total of best scores on the leaderboard.
void BankRound(const RoundEnded& end);
