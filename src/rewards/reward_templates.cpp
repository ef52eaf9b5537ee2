/*
 * Runs the registration of the three reward template groups in turn.
 */
#include "rewards/reward_templates.h"

void RegisterRewardTemplates() {
  RegisterResultTemplates();
  RegisterContinueTemplate();
  RegisterDailyTemplates();
}
