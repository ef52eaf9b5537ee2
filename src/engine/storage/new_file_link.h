#pragma once
#include <filesystem>

namespace engine {

// Gives the finished file `from` the name `to` unless `to` exists already (then false, with
// errno EEXIST): a file another process made meanwhile is never replaced. `from` stays.
bool LinkNewFile(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace engine
