#pragma once
#include "adverts/url_opener.h"

// The desktop's browser, through SDL_OpenURL.
class SdlUrlOpener final : public UrlOpener {
 public:
  bool OpenURL(const std::string& url) override;
};
