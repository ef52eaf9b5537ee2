/*
 * Holds the run's notification service in one function-local static, which is constructed on first
 * use and stays null until SetActive provides one.
 */
#include "services/local_notification.h"

namespace {

std::shared_ptr<LocalNotificationService>& Current() {
  static std::shared_ptr<LocalNotificationService> current;
  return current;
}

}  // namespace

std::shared_ptr<LocalNotificationService> LocalNotificationService::Active() { return Current(); }

void LocalNotificationService::SetActive(std::shared_ptr<LocalNotificationService> service) {
  Current() = std::move(service);
}
