/*
 * Schedules reminders through LocalNotificationManager and reads them back from a logging service
 * that keeps them in a pending list. The first tests check how a notification is built and worded.
 * The later ones check that pause, resume and quit events empty the list, first by calling the
 * event handler directly and then through the running game's scenes.
 */
#include "services/local_notification_manager.h"

#include "app/game_scenes.h"
#include "services/log_notification_service.h"
#include "services_fixture.h"
#include "ui/scene_names.h"

namespace {

class LocalNotificationTest : public ServicesTest {
 protected:
  LocalNotificationTest() { LocalNotificationService::SetActive(service); }
  std::shared_ptr<LogNotificationService> service = std::make_shared<LogNotificationService>();
};

TEST_F(LocalNotificationTest, ScheduledNotificationIsBuiltWithTheFixedLook) {
  // The delay is given in seconds: 172800 / 3600 = 48 hours.
  LocalNotificationManager::Inst()->ScheduleNotification(7, "ticker", "title", "body", 172800);
  ASSERT_EQ(service->Pending().size(), 1u);
  const LocalNotification& sent = service->Pending()[0];
  EXPECT_GE(sent.id, 0);
  EXPECT_LT(sent.id, 2147483647);
  EXPECT_EQ(sent.delay, std::chrono::hours(48));
  EXPECT_EQ(sent.title, "title");
  EXPECT_EQ(sent.message, "body");
  EXPECT_EQ(sent.ticker, "ticker");
  EXPECT_TRUE(sent.sound && sent.vibrate && sent.lights);
  EXPECT_EQ(sent.smallIconColor, (engine::Color{0, 0.5f, 0, 1}));
  EXPECT_EQ(sent.largeIcon, "app_icon");
}

TEST_F(LocalNotificationTest, ReminderTextIsOneOfTheTwo) {
  std::set<std::string> seen;
  // If both texts are equally likely, 200 draws miss one of them with a chance of 2 in 2^200, so
  // the test is steady despite the randomness.
  for (int i = 0; i < 200; ++i) seen.insert(LocalNotificationManager::Inst()->GetNotiString());
  EXPECT_EQ(seen, (std::set<std::string>{"好久不见！琴键已经准备好了，快来弹一曲吧～", "每日任务已更新，宝石正在等你领取！"}));
}

TEST_F(LocalNotificationTest, FocusChangesAndQuitCancelWhatWasScheduled) {
  using Type = engine::InputEvent::Type;
  for (Type type : {Type::Pause, Type::Resume, Type::Quit}) {
    LocalNotificationManager::Inst()->ScheduleNotification(0, "t", "reminder", "come back", 60);
    // Exactly one pending entry also shows that the previous round's reminder is gone.
    ASSERT_EQ(service->Pending().size(), 1u);
    engine::InputEvent event;
    event.type = type;
    HandleServiceAppEvent(event);
    EXPECT_TRUE(service->Pending().empty());
  }
}

TEST_F(LocalNotificationTest, SendingTheGameToTheBackgroundCancelsReminders) {
  engine::Templates::Clear();
  RegisterGameScenes(h().engine());
  // Set again after the scenes are registered, so that the list read below belongs to the service
  // active when the reminder is scheduled.
  LocalNotificationService::SetActive(service);
  h().world().LoadSceneAdditive(SceneNames::FirstLoad);
  h().Step();
  LocalNotificationManager::Inst()->ScheduleNotification(0, "t", "reminder", "come back", 3600);
  h().Pause();
  EXPECT_TRUE(service->Pending().empty());
}

}  // namespace
