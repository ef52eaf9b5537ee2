/*
 * Builds a question in a fixed order: the message, the buttons in the order of the answers, then
 * the showing. Answers come by value, so their callbacks can be moved into the buttons.
 */
#include "ui/game_question.h"

#include "ui/simple_popup_manager.h"
#include "ui/ui_art.h"

void AskQuestion(const std::string& message, std::vector<QuestionAnswer> answers) {
  SimplePopupManager* box = SimplePopupManager::Instance();
  if (!box) return;
  box->CreatePopup(message, UIArt::TextLight, UIArt::Night);
  for (std::size_t i = 0; i < answers.size(); ++i) {
    const bool first = i == 0;
    box->AddButton(answers[i].text, first ? UIArt::TextOnAccent : UIArt::TextLight,
                   first ? UIArt::Accent : UIArt::Purple, std::move(answers[i].onChosen));
  }
  box->ShowPopup();
}
