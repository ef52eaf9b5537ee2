#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/game_data_fixture.h"
#include "data/song_data.h"
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "lobby/lobby_templates.h"
#include "rewards/reward_templates.h"
#include "shop/shop_templates.h"
#include "ui/popup_manager.h"
#include "ui/popup_templates.h"

// One song of the written catalogue.
struct SongRow {
  int price = 0;
  int locked = 0;
  int tag = 0;
  int stepopen = 0;
};

// The game data of a test's own (songs, skins, strings) in a world with the
// lobby's, the shop's and the popups' templates, and an event system.
class LobbyTest : public GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    engine::Debug::SetQuiet(true);
    engine::Templates::Clear();
    RegisterPopupTemplates();
    RegisterRewardTemplates();
    RegisterLobbyTemplates();
    RegisterShopTemplates();
  }
  void TearDown() override {
    events_.reset();
    GameDataTest::TearDown();
    engine::Templates::Clear();
    engine::Debug::SetQuiet(false);
  }

  // Charts, the song sheet and titles "Song k" by "Composer k"; call before the catalogue is made.
  void WriteSongs(const std::vector<SongRow>& rows) {
    WriteCharts(static_cast<int>(rows.size()));
    std::string sheet;
    for (std::size_t k = 0; k < rows.size(); ++k) {
      const SongRow& r = rows[k];
      if (!sheet.empty()) sheet += ",";
      sheet += "{\"index\":" + std::to_string(k + 1) + ",\"price\":" + std::to_string(r.price) +
               ",\"locked\":" + std::to_string(r.locked) + ",\"tag\":" + std::to_string(r.tag) +
               ",\"stepopen\":" + std::to_string(r.stepopen) + "}";
    }
    WriteData("SongSheet.json", "{\"dataArray\":[" + sheet + "]}");
    std::vector<std::pair<std::string, std::string>> texts = {
        {"MUSIC_UNLOCK_STEP_OPEN_BY_STAR", "《{1}》达到{0}星解锁"},
        {"MUSIC_UNLOCK_STEP_OPEN_BY_CROWN", "《{1}》达到{0}皇冠解锁"},
        {"POPUP_JEWEL_SHOP_MORE_JEWEL", "多送{0}%"},
        {"IN_APP_PACKAGE_DESC_3", "{0}位伙伴，再送{1}颗宝石"},
        {"IN_APP_PACKAGE_DESC_4", "立即解锁{0}首热门曲目"},
        {"CS_TITLE", "Lumo 问题反馈"},
        {"CS_DESCRIPTION", "请描述问题"},
        {"ASK_POPUP_IOS_RESTORE_PURCHASE_MESSAGE", "要恢复之前购买的内容吗？"},
        {"POPUP_JEWEL_SHOP_PRICE_FREE", "免费领取"},
        {"QUEST_TITLE_PLAY_SONG", "音乐时光"},
        {"QUEST_DESC_PLAY_SONG", "弹奏任意歌曲{0}次"}};
    for (std::size_t k = 1; k <= rows.size(); ++k) {
      texts.emplace_back("SONG_TITLE_" + std::to_string(k), "Song " + std::to_string(k));
      texts.emplace_back("SONG_COMPOSER_" + std::to_string(k), "Composer " + std::to_string(k));
    }
    for (int k = 1; k <= 8; ++k) texts.emplace_back("CAT_NAME_" + std::to_string(k), "Cat " + std::to_string(k));
    WriteLangSheet(texts);
  }
  std::vector<SongRow> OpenSongs(int count) { return std::vector<SongRow>(static_cast<std::size_t>(count)); }

  Music& Song(int index) { return *SongData::Inst()->Find(index); }
  engine::GameObject* Root() {
    if (!root_) root_ = world().CreateScene("Test").CreateObject("Root");
    return root_.Get();
  }
  template <class T>
  T* Make(const std::string& templateName) {
    engine::GameObject* o = engine::Templates::Instantiate(templateName, Root());
    return o ? o->GetComponent<T>() : nullptr;
  }
  void Frame(int frames = 1) {
    for (int i = 0; i < frames; ++i) world().Frame(1.0f / 60);
  }
  void Seconds(float seconds) { Frame(static_cast<int>(seconds * 60 + 0.5f)); }
  // A finger's press and release on the control's centre, through the event system.
  void Tap(const engine::GameObject& control) {
    ASSERT_TRUE(control.activeInHierarchy()) << control.name();
    const engine::Vec2 at = control.transform().WorldPosition();
    Events().PointerDown(0, at);
    Events().PointerUp(0, at);
    Frame();
  }
  // The first control of that name under `root`, shown or not.
  engine::GameObject* Control(const engine::GameObject& root, std::string_view name) {
    std::vector<engine::Button*> buttons;
    root.GetComponentsInChildren(buttons, true);
    for (engine::Button* b : buttons) {
      if (b->gameObject()->name() == name) return b->gameObject();
    }
    ADD_FAILURE() << "no control " << name << " under " << root.name();
    return nullptr;
  }
  engine::EventSystem& Events() {
    if (!events_) events_ = std::make_unique<engine::EventSystem>(world());
    return *events_;
  }
  // Quits and starts again on the same save folder.
  void RestartGame() {
    events_.reset();
    Restart();
  }
  PopupType TopPopup() { return PopupManager::Inst()->CurrentPopupType; }
  // As the player closes it: through the popup's own close.
  void CloseTopPopup() {
    if (Popup* top = PopupManager::Inst()->CurrentPopup.Get()) top->OnEventClose();
    Frame();
  }

 private:
  engine::Ref<engine::GameObject> root_;
  std::unique_ptr<engine::EventSystem> events_;
};
