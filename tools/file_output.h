#pragma once
#include <filesystem>
#include <string_view>

namespace tools {

// Writes the bytes beside the target and renames them over it, so a failed
// write never leaves half a file behind; a failure is logged.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tools
