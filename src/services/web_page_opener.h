#pragma once
#include <memory>
#include <string>

#include "adverts/url_opener.h"

// Opens the services' pages (privacy policy, store links) in the player's
// browser. Only http and https addresses are handed over, so a setting or a
// reply cannot make the browser run anything else.
class WebPageOpener {
 public:
  // False (logged) when the address is empty, not a web page, or could not be opened.
  static bool Open(const std::string& url);
  // The desktop's browser unless replaced (tests).
  static void SetOpener(std::shared_ptr<UrlOpener> opener);
};
