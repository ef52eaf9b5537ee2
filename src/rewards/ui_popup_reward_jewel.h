#pragma once
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"
#include "ui/jewel_reward_receiver.h"
#include "ui/popup.h"

// Confirms jewels the opener has already paid, with the jewel effect; a quest
// reward may be doubled by an advert.
class UIPopupRewardJewel : public Popup, public JewelRewardReceiver {
 public:
  engine::Ref<engine::GameObject> ObjMainPanel;
  engine::Ref<engine::Text> TextRecvedJewelCount;
  engine::Ref<engine::GameObject> ObjButton;
  engine::Ref<engine::GameObject> ObjButtonByAD;
  ByWhere byWhere = ByWhere::ETC;
  std::int32_t recvJewelCount = 0;

  void SetData(int recvJewelCount, ByWhere byWhere) override;
  void OnPressDoubleJewelByAD();
  // The confirm button: the closing routine, once.
  void OnEventClose() override;

 protected:
  void Start() override;
  // A popup removed during its effect gives the input back.
  void OnDestroy() override;

 private:
  void OnDoubledByAD();
  engine::Routine PlayEffectGetJewel();

  bool closing_ = false;
  bool inputBlocked_ = false;
  bool doubled_ = false;
};
