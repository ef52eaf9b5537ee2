#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

// The consent module for players in Europe: asks a geolocation service for the
// country and, for a European one, the consent server whether to show the
// consent view; OK works once the box is ticked, and stores the consent.
// Players elsewhere count as having consented.
// Settings: "services.geoLocationHost", "services.geoLocationKey" (never
// logged), "services.consentHost", "services.privacyPolicyUrl",
// "services.consentTimeoutSeconds".
class PopupBrindleGDPR : public engine::Component {
 public:
  // The template of its object, the hidden consent view (services/consent_view.h).
  static constexpr const char* kTemplateName = "PopupBrindleGDPR";
  static constexpr std::array<std::string_view, 34> listEUCountryCode = {
      "BE", "BG", "CZ", "DK", "DE", "EE", "IE", "GR", "ES", "FR", "HR", "IT", "CY", "LV", "LT", "LU", "HU",
      "MT", "NL", "AT", "PL", "PT", "RO", "SI", "SK", "FI", "SE", "GB", "IS", "LI", "NO", "CH", "EL", "UK"};
  static constexpr std::string_view SavePPKey = "PPAgree";

  std::string ProjectID = "None";
  std::string URLOutLinkForPP;
  engine::Ref<engine::GameObject> ObjView;
  engine::Ref<engine::Text> TextDesc1;
  engine::Ref<engine::Text> TextDesc2;
  engine::Ref<engine::Text> TextOutLinkPP;
  engine::Ref<engine::Toggle> ToggleAccept;
  engine::Ref<engine::GameObject> ObjButtonOKEnabled;
  engine::Ref<engine::GameObject> ObjButtonOKDisabled;

  // The module of the loaded scenes, or a new one on the front layer that outlives scene changes.
  static PopupBrindleGDPR* Instance();

  void CheckGDPR(bool firstUser, const std::string& storeMarket, const std::string& appVersion);
  // A check is waiting for a reply.
  bool IsChecking() const { return checking_.IsRunning(); }
  void OnPressOutLinkPP();
  void OnPressAccept();
  void OnToggleValueChagned(bool isOn);
  // Does nothing until the box is ticked.
  void OnPressOK();
  void SetButtonOKInteracable(bool isOn);

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine ProcessCheckGDPR(bool firstUser, std::string storeMarket, std::string appVersion);
  void ShowView(const std::string& text1, const std::string& text2);
  void Finish();

  engine::RoutineHandle checking_;
};
