/*
 * Logs each notification and keeps it in pending_ until CancelAll empties the list; the delay is
 * printed but not waited for, so entries stay after it has passed.
 */
#include "services/log_notification_service.h"

#include "engine/base/log.h"

void LogNotificationService::Send(const LocalNotification& notification) {
  engine::Debug::Log("local notification " + std::to_string(notification.id) + " in " +
                     std::to_string(notification.delay.count()) + " s: " + notification.title + " / " +
                     notification.message);
  pending_.push_back(notification);
}

void LogNotificationService::CancelAll() {
  if (!pending_.empty()) engine::Debug::Log("local notifications cancelled: " + std::to_string(pending_.size()));
  pending_.clear();
}
