/*
 * Connects the services to the running app. InstallDesktopServices sets the active services and
 * registers the screens' templates; it must run before a screen is shown, since
 * GamesServiceScreen::Show creates its object by template name. HandleServiceAppEvent then passes
 * app events on to them.
 */
#include "services/desktop_services.h"

#include <memory>

#include "services/consent_view.h"
#include "services/debug_panel.h"
#include "services/desktop_games_service.h"
#include "services/games_service_screen.h"
#include "services/local_notification_manager.h"
#include "services/log_notification_service.h"
#include "services/popup_brindle_gdpr.h"
#include "services/ui_popup_cross_promotion.h"
#include "services/ui_popup_gdpr.h"

void InstallDesktopServices() {
  SocialPlatform::SetActive(std::make_shared<DesktopGamesService>());
  LocalNotificationService::SetActive(std::make_shared<LogNotificationService>());
  GamesServiceScreen::RegisterTemplate();
  RegisterGDPRPopup();
  RegisterCrossPromotionPopups();
  RegisterBrindleGDPRTemplate();
  DebugPanel::RegisterTemplate();
}

bool HandleServiceAppEvent(const engine::InputEvent& event) {
  using Type = engine::InputEvent::Type;
  switch (event.type) {
    case Type::Pause:
    case Type::Resume:
      // Pause arrives as focus lost (false), Resume as focus gained (true).
      LocalNotificationManager::Inst()->OnApplicationFocus(event.type == Type::Resume);
      break;
    case Type::Quit:
      LocalNotificationManager::Inst()->OnApplicationQuit();
      break;
    case Type::KeyDown:
      if (event.key == DebugPanel::kToggleKey && DebugPanel::Enabled()) DebugPanel::Toggle();
      break;
    case Type::Back:
      // CloseShowing both tests and closes, and each branch returns at once, so one back press
      // closes one screen: the games screen first, the debug panel on the next press.
      if (GamesServiceScreen::CloseShowing()) return true;
      if (DebugPanel::IsShowing()) {
        DebugPanel::Toggle();
        return true;
      }
      break;
    default:
      break;
  }
  return false;
}
