/*
 * Keeps the companions' looks in one table and hands out a row by voice number. Because the
 * position is the number, inserting or moving a row gives other voices a different face. Fields
 * left off the end of a row take the defaults in CompanionLook.
 */
#include "ui/art/companion_look.h"

namespace {

using engine::Color;
constexpr Color H(unsigned rgb) { return Color::Hex(rgb); }

// Voice number = position: cat, dog, four more cats, hamster, panda, rabbit,
// shark, turtle, three cats, two dogs, a cat and a bird.
const CompanionLook kLooks[kCompanionCount] = {
    {Species::Cat, H(0xffb25e), H(0xe27a2c), H(0xfff1e0), Coat::Tabby},
    {Species::Dog, H(0xecc796), H(0x9a6236), H(0xfff3e2)},
    {Species::Cat, H(0xfbf7ff), H(0xffc2da), H(0xffffff), Coat::Plain, Extra::Bow, H(0xff6fae)},
    {Species::Cat, H(0x3e3757), H(0x2a2540), H(0x5b5275), Coat::Plain, Extra::Clip, H(0xffd45c), H(0xffd45c)},
    {Species::Cat, H(0xfffaf2), H(0xffa04d), H(0x4a3f55), Coat::Patches},
    {Species::Hamster, H(0xf5c27c), H(0xffb0c4), H(0xfffaf0)},
    {Species::Panda, H(0xffffff), H(0x2f2b3f), H(0xffffff)},
    {Species::Rabbit, H(0xfdf9ff), H(0xffb3cf), H(0xffffff), Coat::Plain, Extra::Flower, H(0xffd45c)},
    {Species::Shark, H(0x76a6de), H(0x4f7fbf), H(0xeef6ff)},
    {Species::Turtle, H(0x9bd978), H(0x4f9a48), H(0x7fc463)},
    {Species::Cat, H(0xb2b8cf), H(0x7f86a3), H(0xeef0f8), Coat::Tabby, Extra::Scarf, H(0x45cfc0)},
    {Species::Cat, H(0xf6e7cf), H(0x7a5640), H(0xfff8ee), Coat::Mask, Extra::None, {}, H(0x4f9dff)},
    {Species::Cat, H(0xdccbff), H(0xb79cf2), H(0xf6f0ff), Coat::Plain, Extra::Glasses, H(0x5a3f8c)},
    {Species::Dog, H(0xfbfbff), H(0x35304a), H(0xffffff), Coat::Spots},
    {Species::Dog, H(0xf2a14e), H(0xc8742a), H(0xfff6ea), Coat::Mask},
    {Species::Cat, H(0x3e3757), H(0x2a2540), H(0xffffff), Coat::Tuxedo, Extra::BowTie, H(0xff5a6e), H(0x8fe36b)},
    {Species::Bird, H(0xffe36e), H(0xff9f43), H(0xfff6c4)},
};

}  // namespace

const CompanionLook& LookOfCompanion(int voice) {
  // In C++ the remainder of a negative number is not positive, so 17 is added and the remainder
  // taken again: -1 stays -1, becomes 16 and picks the bird; 17 gives 0, the first cat.
  const int n = ((voice % kCompanionCount) + kCompanionCount) % kCompanionCount;
  // The table lasts as long as the program, so a caller may keep the reference.
  return kLooks[n];
}
