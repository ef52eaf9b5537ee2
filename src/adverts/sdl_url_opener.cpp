#include "adverts/sdl_url_opener.h"

#include <SDL2/SDL.h>

#include "engine/base/log.h"

bool SdlUrlOpener::OpenURL(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  engine::Debug::LogWarning("could not open " + url + ": " + SDL_GetError());
  return false;
}
