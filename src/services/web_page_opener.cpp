/*
 * Checks a page address before handing it to the replaceable opener, which starts as the SDL one.
 */
#include "services/web_page_opener.h"

#include "adverts/sdl_url_opener.h"
#include "engine/base/log.h"
#include "engine/web/url.h"

namespace {

std::shared_ptr<UrlOpener>& Current() {
  static std::shared_ptr<UrlOpener> current = std::make_shared<SdlUrlOpener>();
  return current;
}

}  // namespace

bool WebPageOpener::Open(const std::string& url) {
  if (url.empty()) {
    engine::Debug::LogWarning("no page address set");
    return false;
  }
  if (!engine::Url::Parse(url)) {
    engine::Debug::LogError("not a web page address: " + url.substr(0, 200));
    return false;
  }
  // This copy keeps the opener alive through the call even if SetOpener replaces it meanwhile; a
  // null opener makes Open return false.
  std::shared_ptr<UrlOpener> opener = Current();
  return opener && opener->OpenURL(url);
}

void WebPageOpener::SetOpener(std::shared_ptr<UrlOpener> opener) { Current() = std::move(opener); }
