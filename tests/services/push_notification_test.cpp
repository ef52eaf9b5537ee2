/*
 * Parses push payloads into PushNotification records and checks their text form, both through the
 * tester component's log lines and by calling FromPayload directly.
 */
#include "services/apple_push_notification_tester.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "services/push_notification.h"
#include "services_fixture.h"

namespace {

using PushNotificationTest = ServicesTest;

TEST_F(PushNotificationTest, TesterLogsBothSamplesWhenItStarts) {
  engine::LogCapture log;
  h().world().CreateScene("Test").CreateObject("Tester")->AddComponent<ApplePushNotificationTester>();
  h().Step();
  EXPECT_TRUE(log.Contains("Push Notification event(aps): {title: Lumo, body: New songs are waiting!, badge: 1, sound: default}"));
  EXPECT_TRUE(log.Contains("Push Notification event(extra): {campaign: winter, reward: {double: false, jewels: 25}, "
                           "songs: [3, 7, {id: 12, tags: [new, hot]}]}"));
}

TEST_F(PushNotificationTest, PayloadsWithoutAnApsObjectGiveNoRecord) {
  // An aps value that is no object gives no record, just as a missing one does. Invalid UTF-8
  // inside an otherwise good aps object also rejects the whole payload.
  for (const char* payload : {"", "[]", R"({"aps":3})", R"({"extra":{}})", "{\"aps\":{\"alert\":\"\xff\"}}"}) {
    SCOPED_TRACE(payload);
    EXPECT_EQ(PushNotification::FromPayload(payload), std::nullopt);
  }
}

TEST_F(PushNotificationTest, FieldsOfTheWrongTypeReadAsEmpty) {
  // The aps object itself is valid, so a record is made and the bad fields fall back: texts to
  // empty, the badge to 0. Without extra data its text is an empty pair of braces.
  const auto record = PushNotification::FromPayload(R"({"aps":{"alert":{"title":5},"badge":"many","sound":[]}})");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->ToString(), "{title: , body: , badge: 0, sound: }");
  EXPECT_EQ(record->ExtraToString(), "{}");
}

}  // namespace
