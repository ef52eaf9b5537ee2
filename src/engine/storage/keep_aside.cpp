/*
 * Renames a file to a timestamped name beside it, trying up to 100 candidates and giving up at the
 * first failed rename.
 */
#include "engine/storage/keep_aside.h"

#include <chrono>
#include <string>
#include <system_error>

#include "engine/base/clock.h"

namespace engine {

std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file) {
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(Clock::Now().time_since_epoch()).count();
  const std::string stem = file.string() + ".corrupt-" + std::to_string(seconds);
  constexpr int kMaxTries = 100;
  for (int attempt = 1; attempt <= kMaxTries; ++attempt) {
    std::filesystem::path aside = attempt == 1 ? stem : stem + "-" + std::to_string(attempt);
    std::error_code error;
    // rename() would replace an existing file, so the name must be free; a dangling link counts as
    // taken.
    if (std::filesystem::symlink_status(aside, error).type() != std::filesystem::file_type::not_found) {
      continue;
    }
    std::filesystem::rename(file, aside, error);
    if (error) return std::nullopt;
    return aside;
  }
  return std::nullopt;
}

}  // namespace engine
