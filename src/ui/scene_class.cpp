/*
 * Supplies the one-frame entry routine that scenes inherit unless they override it.
 */
#include "ui/scene_class.h"

engine::Routine SceneClass::OnSceneShow() { co_await engine::NextFrame{}; }
