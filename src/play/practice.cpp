/*
 * Keeps one flag across scene loads; repeated requests before a take count once.
 */
#include "play/practice.h"

namespace practice {
namespace {

bool requested = false;

}  // namespace

void Request() { requested = true; }

bool TakeRequest() {
  const bool was = requested;
  requested = false;
  return was;
}

void Cancel() { requested = false; }

}  // namespace practice
