#pragma once
#include <memory>

#include "adverts/url_opener.h"

// The desktop's browser, through SDL_OpenURL. Every page the game opens ends
// here; a stand-in set in its place takes them instead (runs that must not
// start a browser).
class SdlUrlOpener final : public UrlOpener {
 public:
  bool OpenURL(const std::string& url) override;
  // Null gives the browser back.
  static void SetStandIn(std::shared_ptr<UrlOpener> standIn);
};
