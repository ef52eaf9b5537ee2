/*
 * Maps resource names to files below one process-wide root and reads them with a size cap. Locate
 * picks a folder but does not install it; until SetRoot is given a path, lookups find nothing.
 * LoadText and Exists share Resolve, so they agree on which file a name means, though LoadText can
 * still fail on reading it.
 */
#include "engine/base/resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/base/log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

fs::path& RootPath() {
  static fs::path root;
  return root;
}

bool IsDir(const fs::path& p) {
  // The error_code overload makes a missing or unreadable path count as "not a folder" instead of
  // throwing.
  std::error_code ec;
  return fs::is_directory(p, ec);
}

std::optional<fs::path> Resolve(std::string_view name) {
  if (!Resources::IsValidName(name) || RootPath().empty()) return std::nullopt;
  // "charts/ode" tries charts/ode, charts/ode.json and charts/ode.txt in that order, and the first
  // regular file wins. A folder of the same name is passed over.
  for (const char* ext : {"", ".json", ".txt"}) {
    fs::path candidate = RootPath() / (std::string(name) + ext);
    std::error_code ec;
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

}  // namespace

std::optional<fs::path> Resources::Locate(const std::optional<fs::path>& override, const fs::path& executable) {
  // An override that is not a folder gives nothing, with no fall back to the installed data, so a
  // mistyped path does not go unnoticed.
  if (override) {
    if (IsDir(*override)) return *override;
    return std::nullopt;
  }
  fs::path exeDir = executable.parent_path();
  for (const fs::path& candidate : {exeDir / "../share/lumo", fs::path(LUMO_INSTALL_DATA_DIR),
                                    fs::path(LUMO_SOURCE_DATA_DIR)}) {
    // The folder must also hold settings.json, so an unrelated folder at a candidate path is not
    // taken for the data.
    if (IsDir(candidate) && fs::exists(candidate / "settings.json")) return fs::weakly_canonical(candidate);
  }
  return std::nullopt;
}

void Resources::SetRoot(fs::path root) { RootPath() = std::move(root); }
const fs::path& Resources::Root() { return RootPath(); }

bool Resources::IsValidName(std::string_view name) {
  if (name.empty() || name.size() > 200 || name.front() == '/') return false;
  for (char c : name) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '_' || c == '-' || c == '.' || c == '/' || c == ' ';
    if (!plain) return false;
  }
  std::string_view rest = name;
  // Checks each part between slashes: "a/../b" fails at its second part and "a//b" at its empty
  // one, while dots inside a longer part, as in "a..b", are accepted.
  while (!rest.empty()) {
    std::size_t slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    if (part.empty() || part == "." || part == "..") return false;
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  }
  return true;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
  auto path = Resolve(name);
  if (!path) return std::nullopt;
  return ReadFileCapped(*path, kMaxFileBytes);
}

bool Resources::Exists(std::string_view name) { return Resolve(name).has_value(); }

std::vector<std::string> Resources::List(std::string_view folder) {
  std::vector<std::string> names;
  if (!IsValidName(folder) || RootPath().empty()) return names;
  std::error_code ec;
  // A folder that cannot be opened sets ec and yields the end iterator, so the list comes back
  // empty.
  for (const auto& entry : fs::directory_iterator(RootPath() / folder, ec)) {
    if (entry.is_regular_file(ec)) names.push_back(entry.path().filename().string());
  }
  // Directory order is unspecified, so sorting keeps the result the same across machines.
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> ReadFileCapped(const fs::path& path, std::uintmax_t maxBytes) {
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  if (ec) return std::nullopt;
  if (size > maxBytes) {
    Debug::LogError(path.string() + " is too large (" + std::to_string(size) + " bytes)");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Debug::LogError("cannot read " + path.string());
    return std::nullopt;
  }
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(size));
  // Keeps only the bytes actually read, so a file that shrank after its size was taken leaves no
  // trailing zeros.
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

}  // namespace engine
