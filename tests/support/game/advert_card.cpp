#include "support/game/advert_card.h"

#include <string>

#include "adverts/simulated_advert_card.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "ui/front_layers.h"

namespace testing_support {
namespace {

// A finger of its own: a player on the board may be using the first ones.
constexpr std::int64_t kCardFinger = 9;

}  // namespace

engine::GameObject* ShownAdvertCard() {
  return FrontLayers::Inst()->gameObject()->Find(std::string("ShellLayer/") + kSimulatedAdvertCardName);
}

bool CloseTheAdvertCard(HeadlessEngine& h) {
  // The shell puts its card up in a frame of its own.
  for (int frame = 0; !ShownAdvertCard() && frame < 60; ++frame) h.Step();
  engine::Ref<engine::GameObject> card(ShownAdvertCard());
  engine::GameObject* close = card ? card->Find("Card/ButtonClose") : nullptr;
  if (!close) return false;
  for (int frame = 0; !close->activeInHierarchy() && frame < 30 * 60; ++frame) h.Step();
  if (!close->activeInHierarchy()) return false;
  h.Tap(close->transform().WorldPosition(), kCardFinger);
  h.Step();
  return !card;
}

}  // namespace testing_support
