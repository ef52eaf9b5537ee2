#pragma once
#include <vector>

#include "services/local_notification.h"

// The desktop has no service that shows a game's notification after the game
// has quit: notifications are kept as pending for this run and written to the log.
class LogNotificationService final : public LocalNotificationService {
 public:
  void Send(const LocalNotification& notification) override;
  void CancelAll() override;
  const std::vector<LocalNotification>& Pending() const { return pending_; }

 private:
  std::vector<LocalNotification> pending_;
};
