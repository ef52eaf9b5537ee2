#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "engine/base/math.h"

// A local notification as the game builds it.
struct LocalNotification {
  int id = 0;
  std::chrono::seconds delay{0};
  std::string title;
  std::string message;
  std::string ticker;
  std::string smallIcon = "bell";
  bool sound = true;
  bool vibrate = true;
  bool lights = true;
  engine::Color smallIconColor{0, 0.5f, 0, 1};
  std::string largeIcon = "app_icon";
};

// The platform's local notification service.
class LocalNotificationService {
 public:
  virtual ~LocalNotificationService() = default;
  virtual void Send(const LocalNotification& notification) = 0;
  // Cancels every notification of the app that has not appeared yet.
  virtual void CancelAll() = 0;

  // The service of this run; null when there is none.
  static std::shared_ptr<LocalNotificationService> Active();
  static void SetActive(std::shared_ptr<LocalNotificationService> service);
};
