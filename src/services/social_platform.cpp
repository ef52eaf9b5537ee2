/*
 * Holds the run's one games service in a function-local static, null until SetActive gives one;
 * passing null clears it.
 */
#include "services/social_platform.h"

namespace {

std::shared_ptr<SocialPlatform>& Current() {
  static std::shared_ptr<SocialPlatform> current;
  return current;
}

}  // namespace

std::shared_ptr<SocialPlatform> SocialPlatform::Active() { return Current(); }

void SocialPlatform::SetActive(std::shared_ptr<SocialPlatform> platform) { Current() = std::move(platform); }
