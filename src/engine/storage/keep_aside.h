#pragma once
#include <filesystem>
#include <optional>

namespace engine {

// Moves an unreadable file to "<file>.corrupt-<unix seconds>" (with "-2", "-3"...
// when that name is taken) so that it can still be looked at; nothing is deleted.
// Returns the new name, or nothing when the move failed.
std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file);

}  // namespace engine
