/*
 * Creates the object pool when the component wakes and keeps the reference.
 */
#include "services/scene_test_tool.h"

#include "engine/core/templates.h"

void SceneTestTool::Awake() { ObjPoolGame = engine::Templates::Instantiate(prefabObjPoolGame, gameObject()); }
