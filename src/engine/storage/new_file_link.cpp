#include "engine/storage/new_file_link.h"

#include <unistd.h>

namespace engine {

// link(), unlike rename(), fails rather than replace what is there, in one step.
bool LinkNewFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  return ::link(from.c_str(), to.c_str()) == 0;
}

}  // namespace engine
