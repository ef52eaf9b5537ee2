/*
 * Builds notifications and hands them to the active LocalNotificationService; without one,
 * scheduling and cancelling do nothing. A focus change or quit cancels whatever is pending at that
 * moment, so a notification stays pending only if it is scheduled after the last such event.
 */
#include "services/local_notification_manager.h"

#include <climits>
#include <memory>
#include <random>

#include "data/localizing_string_manager.h"
#include "engine/base/random_seed.h"
#include "services/local_notification.h"

namespace {

std::mt19937& Random() {
  // Seeded once on first use and shared by the identifiers and the text choice; an engine made per
  // call would need a new seed each time.
  static std::mt19937 random{engine::NextRandomSeed()};
  return random;
}

}  // namespace

void LocalNotificationManager::ScheduleNotification(int /*id*/, const std::string& ticker, const std::string& title,
                                                    const std::string& body, int second) {
  std::shared_ptr<LocalNotificationService> service = LocalNotificationService::Active();
  if (!service) return;
  LocalNotification notification;
  // Both bounds are inclusive, so the identifier runs from 0 to INT_MAX - 1.
  notification.id = std::uniform_int_distribution<int>(0, INT_MAX - 1)(Random());
  notification.delay = std::chrono::seconds(second);
  notification.title = title;
  notification.message = body;
  notification.ticker = ticker;
  service->Send(notification);
}

std::string LocalNotificationManager::GetNotiString() const {
  const int pick = std::uniform_int_distribution<int>(0, 1)(Random());
  return LocalizingStringManager::Inst()->GetLangValue(pick == 0 ? "LOCAL_PUSH_48H_OR_72H_1"
                                                                 : "LOCAL_PUSH_48H_OR_72H_2");
}

void LocalNotificationManager::CancelAllNotification() {
  if (std::shared_ptr<LocalNotificationService> service = LocalNotificationService::Active()) service->CancelAll();
}

void LocalNotificationManager::OnApplicationFocus(bool /*hasFocus*/) { CancelAllNotification(); }

void LocalNotificationManager::OnApplicationQuit() { CancelAllNotification(); }
