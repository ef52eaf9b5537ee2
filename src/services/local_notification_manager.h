#pragma once
#include <string>

#include "data/mono_singleton.h"

// The game's local notifications: every pending one is cancelled whenever the
// app gains or loses focus and when it quits, so a reminder can only appear
// while the game is not running.
class LocalNotificationManager : public MonoSingleton<LocalNotificationManager> {
 public:
  // `id` is not used: each notification gets a random identifier.
  void ScheduleNotification(int id, const std::string& ticker, const std::string& title, const std::string& body,
                            int second);
  // One of the two reminder texts, at random.
  std::string GetNotiString() const;
  void CancelAllNotification();
  void Init_Notification() {}
  void SetNotification() {}

  // The app's notifications, delivered by the engine.
  void OnApplicationFocus(bool hasFocus);
  void OnApplicationQuit();
};
