/*
 * Gives scene roots their default entry step and their registration; an overriding Awake must
 * still call this one.
 */
#include "ui/scene_class.h"

#include "ui/scene_control_manager.h"

engine::Routine SceneClass::OnSceneShow() { co_await engine::NextFrame{}; }

void SceneClass::Awake() { SceneControlManager::Inst()->CurrentScene = this; }
