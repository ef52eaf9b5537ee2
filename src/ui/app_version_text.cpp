/*
 * Puts "v" before the configured version at Start; without a text component it does nothing.
 */
#include "ui/app_version_text.h"

#include "data/global_setting.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

void AppVersionText::Start() {
  if (auto* label = gameObject()->GetComponent<engine::Text>()) label->text = "v" + GlobalSetting::ConfigData.AppVersion;
}
