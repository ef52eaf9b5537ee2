// Arbitrary bytes as the IP-region service's and the remote switch's replies,
// read as the lookups read them, from either state of the shield flag.
#include <cstddef>
#include <cstdint>
#include <string>

#include "adverts/ad_manager.h"
#include "engine/base/log.h"
#include "engine/core/world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::World world;  // the bridge lives on an object of a world
  static AdManager* ads = [] {
    engine::Debug::SetQuiet(true);
    return AdManager::instance();
  }();
  const std::string body(reinterpret_cast<const char*>(data), size);
  for (const bool shielded : {true, false}) {
    ads->ShieldAddress = shielded;
    ads->ApplyRegionReply(body);
    ads->ShieldAddress = shielded;
    ads->ApplySwitchReply(body);
    // Only an "ifopen" member (perhaps written with escapes) can turn the switch.
    const bool named = body.find("ifopen") != std::string::npos || body.find('\\') != std::string::npos;
    if (ads->ShieldAddress != shielded && !named) __builtin_trap();
  }
  return 0;
}
