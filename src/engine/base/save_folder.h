#pragma once
#include <filesystem>
#include <optional>

namespace engine {

// The player's save folder: the override when given, else
// $XDG_DATA_HOME/lumo/lumo (an empty or relative value counts as unset), else
// ~/.local/share/lumo/lumo. Created with mode 0700; nothing when that fails.
std::optional<std::filesystem::path> ResolveSaveFolder(const std::optional<std::filesystem::path>& override);

}  // namespace engine
