#include "adverts/sdl_url_opener.h"

#include <SDL2/SDL.h>

#include "engine/base/log.h"

namespace {

std::shared_ptr<UrlOpener>& StandIn() {
  static std::shared_ptr<UrlOpener> standIn;
  return standIn;
}

}  // namespace

bool SdlUrlOpener::OpenURL(const std::string& url) {
  if (const std::shared_ptr<UrlOpener> standIn = StandIn()) return standIn->OpenURL(url);
  // SDL returns 0 when the request was handed over, which does not mean that the page has loaded.
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  engine::Debug::LogWarning("could not open " + url + ": " + SDL_GetError());
  return false;
}

void SdlUrlOpener::SetStandIn(std::shared_ptr<UrlOpener> standIn) { StandIn() = std::move(standIn); }
