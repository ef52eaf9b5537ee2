#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/game_scenes.h"
#include "data/mono_singleton.h"
#include "data/prefs.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/base/settings.h"
#include "engine/core/templates.h"
#include "services/desktop_services.h"
#include "services/local_notification.h"
#include "services/social_platform.h"
#include "services/web_page_opener.h"
#include "support/headless_engine.h"
#include "ui/popup_manager.h"
#include "ui/popup_templates.h"
#include "ui/scene_control_manager.h"
#include "ui/scene_names.h"
#include "ui/sound_sfx.h"

// Remembers the pages it was asked to open, and what was on top of the popup stack then.
class RecordingOpener final : public UrlOpener {
 public:
  struct Opened {
    std::string url;
    PopupType topPopup;
  };
  std::vector<Opened> opened;

  bool OpenURL(const std::string& url) override {
    opened.push_back({url, PopupManager::Inst()->CurrentPopupType});
    return true;
  }
};

// The engine headless with the shipped data and settings, the game's stores
// on a folder of the test's own (Reopen() closes and opens them again, as a
// new run would), the popup templates and the desktop services installed.
class ServicesTest : public ::testing::Test {
 protected:
  // A test builds its managers as it first asks for them, until it enters the lobby.
  std::optional<MissingManagersAnswer> managersOnDemand_{std::in_place, MissingManagers::Answer::Make};

  ServicesTest() {
    folder_ = std::filesystem::temp_directory_path() /
              ("lumo-services-" + std::to_string(::getpid()) + "-" + std::to_string(++count_));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    engine::Resources::SetRoot(LUMO_TEST_DATA_DIR);
    engine::Settings::Load(std::filesystem::path(LUMO_TEST_DATA_DIR) / "settings.json", folder_ / "none.json");
    engine::Debug::SetQuiet(true);
    Prefs::Open(folder_);
    harness_ = std::make_unique<testing_support::HeadlessEngine>();
    engine::Templates::Clear();
    RegisterPopupTemplates();
    InstallDesktopServices();
    // The click, so that tests can hear it.
    const auto frames = static_cast<std::size_t>(0.1 * engine::AudioClip::kSampleRate);
    h().engine().clips().Add(
        engine::AudioClip{SoundSFX::dicString().at(SFXIndex::Click), std::vector<std::int16_t>(frames * engine::AudioClip::kChannels, 500)},
        "effects");
    opener_ = std::make_shared<RecordingOpener>();
    WebPageOpener::SetOpener(opener_);
  }

  ~ServicesTest() override {
    harness_.reset();
    Prefs::Close();
    SocialPlatform::SetActive(nullptr);
    LocalNotificationService::SetActive(nullptr);
    WebPageOpener::SetOpener(nullptr);
    engine::Debug::SetQuiet(false);
    std::filesystem::remove_all(folder_);
  }

  // The whole game from its start-up, through the title, to the lobby's first show.
  void EnterLobby() {
    managersOnDemand_.reset();  // from here on, only what the start-up built
    engine::Templates::Clear();
    RegisterGameScenes(h().engine());
    h().world().LoadSceneAdditive(SceneNames::FirstLoad);
    h().StepSeconds(2.5f);
    ASSERT_EQ(SceneControlManager::Inst()->CurrentSceneType, SceneType::Lobby);
  }

  void Reopen() {
    Prefs::Close();
    Prefs::Open(folder_);
  }

  // Runs frames in real time (web replies come from another thread) until `done`, at most `seconds`.
  bool StepUntil(const std::function<bool()>& done, double seconds = 20) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      h().Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  int Clicks() const {
    int count = 0;
    for (const std::string& clip : harness_->audio().ClipNames()) count += clip == SoundSFX::dicString().at(SFXIndex::Click);
    return count;
  }

  testing_support::HeadlessEngine& h() { return *harness_; }
  RecordingOpener& opener() { return *opener_; }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  static inline int count_ = 0;
  std::filesystem::path folder_;
  std::unique_ptr<testing_support::HeadlessEngine> harness_;
  std::shared_ptr<RecordingOpener> opener_;
};
