#pragma once
#include <string>

// Opens a web page in the player's browser.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // False when the page could not be handed over.
  virtual bool OpenURL(const std::string& url) = 0;
};
