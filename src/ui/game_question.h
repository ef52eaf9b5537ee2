#pragma once
#include <functional>
#include <string>
#include <vector>

struct QuestionAnswer {
  std::string text;
  std::function<void()> onChosen;  // may be empty: the answer only closes the box
};

// A question in the game's own look on the minimal question box: the message
// on the night panel, the first answer as the accent button, the others plain.
// Nothing is asked when the box is missing (logged by the box).
void AskQuestion(const std::string& message, std::vector<QuestionAnswer> answers);
