#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "adverts/native_shell.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

// The game's side of the regional native shell, on the persistent object
// "AndroidObj": it asks the shell to show rewarded videos, interstitials and
// the service pages, and takes the shell's answers as messages. It also holds
// the regional shield flag and the two lookups that would set it.
class AdManager : public engine::Component, public ShellMessageReceiver {
 public:
  static constexpr std::string_view kObjectName = "AndroidObj";
  static constexpr std::array<std::string_view, 28> PinBiAddress = {
      "石家庄", "太原市", "沈阳市", "长春市", "哈尔滨市", "南京市", "杭州市", "合肥市", "福州市", "南昌市",
      "济南市", "郑州市", "长沙市", "武汉市", "海口市", "成都市", "贵阳市", "昆明市", "西安市", "兰州市",
      "西宁市", "北京市", "天津市", "上海市", "重庆市", "大连市", "青岛市", "广东省"};
  static constexpr std::string_view productId = "product_id";
  static constexpr std::string_view channelId = "channel_id";
  static constexpr std::string_view belonging_province = "belonging_province";

  bool ShieldAddress = true;
  std::string GetjsonText;  // the last lookup's reply
  std::function<void()> actionCallBack;
  std::string postUrl;  // the remote switch endpoint, from the settings

  // The one instance, made with its object at first use and kept across scene changes.
  static AdManager* instance();

  void ShowVideo(std::function<void()> callback);
  void KeFu();
  void More();
  void YinSi();
  void ZhuXiao();
  void ShowYuanSheng(bool isSheild);
  // Nothing to set up or show in this edition.
  void InitData() {}
  void ShowBanner() {}

  // The shell's messages.
  void GameVideoCallBack();
  void ShowYuanShengSelf();
  void SelfShow() {}
  void QuitGame() {}
  void HideYuanSheng() {}
  void AddTable() {}
  bool ReceiveShellMessage(std::string_view method) override;

  // The IP-region lookup and the remote switch; no flow starts them.
  engine::Routine GetUrlText();
  engine::Routine GetSwitchText();
  // What the lookups do with a reply body.
  void ApplyRegionReply(const std::string& body);
  void ApplySwitchReply(const std::string& body);

 protected:
  void Awake() override;

 private:
  void CallShell(std::string_view method);
};
