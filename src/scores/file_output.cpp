/*
 * Writes output files through a temporary file that replaces the target in one rename. The
 * constructor opens the temporary, Write may be called repeatedly, and Commit closes and renames
 * it. A negative fd_ marks failure or completion, and a non-empty temporary_ tells the destructor
 * what to remove. OutputIsAnInput is a separate check for callers to make before writing.
 */
#include "scores/file_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>

#include <fmt/format.h>

#include "engine/base/log.h"

namespace fs = std::filesystem;

namespace tools {
namespace {

constexpr int kNameTries = 16;

void LogCannotWrite(const fs::path& target, std::string_view why) {
  engine::Debug::LogError(fmt::format("cannot write {}: {}", target.string(), why));
}

}  // namespace

AtomicFile::AtomicFile(fs::path target) : target_(std::move(target)) {
  std::error_code ec;
  // The temporary shares the target's folder because a rename cannot cross file systems.
  const fs::path folder = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
  fs::create_directories(folder, ec);
  std::random_device random;
  // O_EXCL: a name that is taken, by a file or a folder of anyone's, is never opened.
  for (int i = 0; i < kNameTries && fd_ < 0; ++i) {
    const fs::path name = folder / fmt::format(".lumo-{:08x}{:08x}.tmp", random(), random());
    fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) temporary_ = name;
    // Only a taken name is worth another try; other errors, such as a missing folder, would come
    // back each time.
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) LogCannotWrite(target_, std::strerror(errno));
}

AtomicFile::~AtomicFile() {
  if (fd_ >= 0) ::close(fd_);
  std::error_code ec;
  if (!temporary_.empty()) fs::remove(temporary_, ec);
}

// One write may take just part of the bytes, so the loop goes on with the rest. A failure closes
// the file and leaves fd_ at -1, which makes later Write and Commit calls return false.
bool AtomicFile::Write(std::string_view bytes) {
  while (fd_ >= 0 && !bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      LogCannotWrite(target_, std::strerror(errno));
      ::close(fd_);
      fd_ = -1;
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return fd_ >= 0;
}

bool AtomicFile::Commit() {
  if (fd_ < 0) return false;
  // Closing can still report a write error, so it comes before the rename and a failure keeps the
  // old target. fd_ is reset either way, so the destructor does not close it twice.
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  std::error_code ec;
  if (closed) fs::rename(temporary_, target_, ec);
  if (!closed || ec) {
    LogCannotWrite(target_, closed ? ec.message() : std::strerror(errno));
    return false;
  }
  // With the name cleared, the destructor has nothing to remove; after a failed commit the name
  // stays and the temporary is deleted.
  temporary_.clear();
  return true;
}

bool WriteFileAtomically(const fs::path& path, std::string_view bytes) {
  AtomicFile file(path);
  return file.Write(bytes) && file.Commit();
}

bool OutputIsAnInput(const fs::path& output, std::initializer_list<fs::path> inputs) {
  for (const fs::path& input : inputs) {
    std::error_code ec;
    // This compares the files themselves, not the spelling of their paths. An output that does not
    // exist yet gives an error code and false, so it passes.
    if (fs::equivalent(output, input, ec)) {
      engine::Debug::LogError(
          fmt::format("{} is the input {}: writing it would replace what is read; name another output",
                      output.string(), input.string()));
      return true;
    }
  }
  return false;
}

}  // namespace tools
