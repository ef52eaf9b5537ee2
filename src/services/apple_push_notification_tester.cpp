/*
 * Sends one payload with only the aps part and one with extra custom keys through the same parser,
 * logging each only if it parses.
 */
#include "services/apple_push_notification_tester.h"

#include "engine/base/log.h"
#include "services/push_notification.h"

void ApplePushNotificationTester::Start() {
  if (auto aps = PushNotification::FromPayload(kSampleAps)) {
    engine::Debug::Log("Push Notification event(aps): " + aps->ToString());
  }
  if (auto extra = PushNotification::FromPayload(kSampleExtra)) {
    engine::Debug::Log("Push Notification event(extra): " + extra->ExtraToString());
  }
}
