/*
 * Turns the checker's last status into a yes-or-no gate for callers; no request is made here, so
 * the answer is as old as the last check.
 */
#include "adverts/irv_manager.h"

#include "ui/popup_manager.h"

InternetReachabilityVerifier::Status IRVManager::CurrentNetStatus() const {
  const InternetReachabilityVerifier* checker = internetReachabilityVerifier.Get();
  return checker ? checker->status() : InternetReachabilityVerifier::Status::PendingVerification;
}

bool IRVManager::OpenOfflinePopupIfOffline() const {
  if (CurrentNetStatus() != InternetReachabilityVerifier::Status::Offline) return false;
  PopupManager::Inst()->Open(PopupType::PopupNetworkOffline);
  return true;
}
