/*
 * Keeps one callback for the whole process, replaced by each set and called on request.
 */
#include "engine/runtime/page_save.h"

#include <utility>

namespace engine {
namespace {

std::function<void()>& Current() {
  static std::function<void()> save;
  return save;
}

}  // namespace

void SetPageSave(std::function<void()> save) { Current() = std::move(save); }

void RunPageSave() {
  // Calling an empty std::function would throw.
  if (Current()) Current()();
}

}  // namespace engine
