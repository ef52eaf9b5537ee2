/*
 * Declares the popup for today's quests, with per-quest widgets held in parallel arrays: index i
 * means the same quest in each array, in the quest manager and in the claim handler.
 */
#pragma once
#include <array>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/popup.h"

// Today's three quests with their claims, and the all-clear reward.
class UIPopupDailyQuest : public Popup {
 public:
  // Sizes the arrays and bounds the loops over them, so both change together.
  static constexpr int NUM_MISSION = 3;
  template <class T>
  using PerMission = std::array<engine::Ref<T>, NUM_MISSION>;

  PerMission<engine::Text> TextTitle;
  PerMission<engine::Text> TextDesc;
  PerMission<engine::Text> TextRewardJewelCount;
  PerMission<engine::Text> TextMissionProgress;
  PerMission<engine::GameObject> ObjButtonsClaim;
  PerMission<engine::GameObject> ObjInfoCompleted;
  engine::Ref<engine::Text> TextAllCompleteRewardJewelCount;
  engine::Ref<engine::Text> TextAllMissionProgress;
  // Shown once each quest's reward is claimed, whether or not the all-clear reward has been taken.
  std::vector<engine::Ref<engine::GameObject>> ObjsActiveByAllComplete;
  engine::Ref<engine::GameObject> ObjInfoAllCompleted;
  engine::Ref<engine::Button> ButtonAllCompleteReward;
  // A single button, moved at the start onto the row of the sharing quest.
  engine::Ref<engine::GameObject> ObjShareButton;

  void OnPressRecvRewardQuest(int index);
  void OnPressRecvRewardAllComplete();
  void OnPressRecvRewardAllCompleteByAD();
  void OnPressButtonShare();
  void RefreshView();
  void OnEventClose() override;

 protected:
  void Start() override;
  // Refreshes when the app comes back from the background.
  void Update() override;

 private:
  // Closes this popup and confirms the all-clear reward.
  void ShowAllClearReward(int jewels, bool byAD);
  // The pause state seen on the previous frame; Update compares against it to notice a resume.
  bool wasPaused_ = false;
  // Goes from false to true once and is never reset.
  bool leaving_ = false;
};
