#pragma once
#include "engine/ui/text.h"
#include "lobby/banner.h"

struct QuestSheetCustomData;

// "Quest complete": the quest's title, its goal and the progress.
class BannerQuestProgress : public Banner {
 public:
  engine::Ref<engine::Text> TextTitle, TextDesc, TextProgress;

  void SetQuestIndex(const QuestSheetCustomData& questData, int progress);
};
