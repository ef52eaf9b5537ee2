/*
 * Takes the scene tests from the first-load scene to a settled lobby by stepping frames, and
 * counts loaded scenes by name, leaving out those already unloading.
 */
#include "scene_harness.h"

#include "ui/scene_names.h"

void SceneTest::StartGame() {
  world().LoadSceneAdditive(SceneNames::FirstLoad);
  h().Step();
}

void SceneTest::EnterLobby() {
  StartGame();
  h().StepSeconds(2);
  FinishChange();
}

int SceneTest::FinishChange() {
  int frames = 0;
  for (; scenes().IsLoadingScene && frames < 600; ++frames) h().Step();
  return frames;
}

int SceneTest::ScenesNamed(const std::string& name) {
  int count = 0;
  for (const auto& scene : world().Scenes()) count += scene->name() == name && !scene->unloading();
  return count;
}
