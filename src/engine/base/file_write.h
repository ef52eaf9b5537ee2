#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace engine {

// What a cache leaves free on its disk: the progress store must always find room
// for its next writes, and a cache can be made again.
inline constexpr std::uintmax_t kSpaceKeptForProgress = 32ull << 20;

// The bytes free to us where `path` lives; nothing when the system cannot say.
using FreeSpaceProbe = std::function<std::optional<std::uintmax_t>(const std::filesystem::path&)>;
std::optional<std::uintmax_t> FreeSpace(const std::filesystem::path& path);
// Tests stand in for a full disk here, before any cache is written; an empty probe
// asks the file system again.
void SetFreeSpaceProbe(FreeSpaceProbe probe);

// Whether files can be made in `folder` (a read-only folder or file system cannot).
using WritableFolderProbe = std::function<bool(const std::filesystem::path&)>;
bool IsWritableFolder(const std::filesystem::path& folder);
// Tests stand in for a read-only folder here (root may write anywhere); empty asks the system.
void SetWritableFolderProbe(WritableFolderProbe probe);

// Writes `bytes` to `file` as it is (a device or a pipe too); false when any byte,
// or the close, failed.
bool WriteBytes(const std::filesystem::path& file, std::string_view bytes);
// Writes through a temporary beside the file and a rename, so the old file stays
// whole until the new one is; a failed write takes its temporary away with it.
bool ReplaceBytes(const std::filesystem::path& file, std::string_view bytes);
// A cache file: replaced only when its disk keeps kSpaceKeptForProgress free after
// it (logged when it is not written).
bool WriteCacheFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace engine
