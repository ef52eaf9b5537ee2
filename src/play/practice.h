#pragma once

// A practice round is asked for from the song list and played by the next game
// scene that loads; one request serves one round.
namespace practice {

void Request();
// Whether a practice round was asked for; the request is used up.
bool TakeRequest();
// The asked-for round will not load (its song could not be played).
void Cancel();

}  // namespace practice
