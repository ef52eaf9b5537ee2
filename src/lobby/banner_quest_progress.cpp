/*
 * Fills the quest banner's texts from a quest's data, using localized strings chosen by its
 * cleartype.
 */
#include "lobby/banner_quest_progress.h"

#include "data/localizing_string_manager.h"
#include "data/quest_sheet.h"
#include "ui/string_format.h"

void BannerQuestProgress::SetQuestIndex(const QuestSheetCustomData& questData, int progress) {
  auto* strings = LocalizingStringManager::Inst();
  strings->SetFont(TextTitle.Get());
  strings->SetFont(TextDesc.Get());
  if (TextTitle) TextTitle->text = strings->GetLangValue("QUEST_TITLE_" + questData.cleartype);
  if (TextDesc) TextDesc->text = StringFormat::Format(strings->GetLangValue("QUEST_DESC_" + questData.cleartype), questData.param1);
  // param1 serves as the goal: progress 3 with param1 10 shows "3 / 10".
  if (TextProgress) TextProgress->text = StringFormat::Format("{0} / {1}", progress, questData.param1);
}
