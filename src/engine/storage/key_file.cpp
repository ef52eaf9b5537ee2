/*
 * Loads a fixed-size secret key from a file or makes a random one, keeping concurrent processes on
 * a single key. ReadKey sorts what it finds into usable, missing, wrongly sized or refused, and
 * LoadOrCreateKeyFile turns that into an answer or a call to CreateKey. A new key is written and
 * synced under a temporary name and then linked into place, and a process that loses the race goes
 * back to read the winner's key.
 */
#include "engine/storage/key_file.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/base/log.h"
#include "engine/storage/keep_aside.h"
#include "engine/storage/new_file_link.h"

namespace engine {
namespace {

// Ties the header's plain number to the cipher's key length, so a mismatch stops the build.
static_assert(kSecretKeyBytes == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);

struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// WrongSize may lead to a new key when the caller allows it; Refused never does.
enum class Found { Ok, Missing, WrongSize, Refused };

Found Refuse(const std::filesystem::path& file, const std::string& why) {
  Debug::LogError("Cannot read the protected store key " + file.string() + ": " + why);
  return Found::Refused;
}

// Non-blocking, so that a pipe in the key's place cannot hold up the start.
Found ReadKey(const std::filesystem::path& file, SecretKey& key) {
  const Fd in{::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK)};
  if (in.fd < 0) {
    if (errno == ENOENT) return Found::Missing;
    return Refuse(file, errno == ELOOP ? "it is a symbolic link" : std::strerror(errno));
  }
  struct stat info {};
  // Type, size and mode are taken from the open descriptor, not the path, so they describe the
  // very file that is read below.
  if (::fstat(in.fd, &info) != 0) return Refuse(file, std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return Refuse(file, "it is not a regular file");
  if (info.st_size != static_cast<off_t>(key.size())) return Found::WrongSize;
  // 077 masks the group and other bits: 0644 leaves 044 and is tightened, 0600 leaves 0. If the
  // change fails the key is still used, with the error logged.
  if ((info.st_mode & 077) != 0) {
    if (::fchmod(in.fd, 0600) == 0) {
      Debug::LogWarning("Protected store key " + file.string() + " was readable by others; made it private (0600)");
    } else {
      Debug::LogError("Protected store key " + file.string() + " is readable by others and could not be made private: " +
                      std::strerror(errno));
    }
  }
  std::size_t done = 0;
  // read may return less than asked: after 20 of 32 bytes the next call asks for the remaining 12.
  while (done < key.size()) {
    const ssize_t got = ::read(in.fd, key.data() + done, key.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Refuse(file, std::strerror(errno));
    if (got == 0) return Found::WrongSize;  // shrank while being read
    done += static_cast<std::size_t>(got);
  }
  return Found::Ok;
}

bool WriteAll(int fd, const SecretKey& key) {
  std::size_t done = 0;
  while (done < key.size()) {
    const ssize_t put = ::write(fd, key.data() + done, key.size() - done);
    if (put < 0 && errno == EINTR) continue;
    // A write of zero bytes counts as failure, since retrying it could loop forever.
    if (put <= 0) return false;
    done += static_cast<std::size_t>(put);
  }
  // The data has to reach the disk before CreateKey links the final name, or a crash could leave
  // that name on an incomplete key.
  return ::fsync(fd) == 0;
}

void SyncFolder(const std::filesystem::path& folder) {
  const Fd dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  // Makes the new directory entry itself durable. It is best effort: the key is already usable if
  // this fails.
  if (dir.fd >= 0) ::fsync(dir.fd);
}

enum class Made { Ok, AlreadyThere, Failed };

Made CreateKey(const std::filesystem::path& file, SecretKey& key) {
  randombytes_buf(key.data(), key.size());
  // Sits beside the final file because a hard link cannot cross file systems.
  const std::filesystem::path temp = file.string() + ".tmp-" + std::to_string(::getpid());
  ::unlink(temp.c_str());  // a leftover of an earlier run that had our process id
  bool written = false;
  {
    const Fd out{::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600)};
    written = out.fd >= 0 && WriteAll(out.fd, key);
  }
  // Never replaces a key another process made meanwhile.
  const bool linked = written && LinkNewFile(temp, file);
  // Saved because the unlink below may change errno, which both the EEXIST test and the caller's
  // log message need.
  const int error = errno;
  ::unlink(temp.c_str());
  errno = error;
  if (linked) {
    SyncFolder(file.parent_path());
    return Made::Ok;
  }
  // EEXIST means a rival key only if the temporary file was written; opening that file with O_EXCL
  // can give the same code.
  return written && error == EEXIST ? Made::AlreadyThere : Made::Failed;
}

}  // namespace

std::optional<SecretKey> LoadOrCreateKeyFile(const std::filesystem::path& file, bool mayCreate) {
  SecretKey key{};
  // The second round is reached only after AlreadyThere, to read the key the other process made.
  for (int attempt = 0; attempt < 2; ++attempt) {
    switch (ReadKey(file, key)) {
      case Found::Ok:
        return key;
      case Found::Refused:
        return std::nullopt;
      case Found::WrongSize: {
        if (!mayCreate) {
          Debug::LogError("Protected store key " + file.string() +
                          " has the wrong size; it is left as it is, since stored values are sealed with it");
          return std::nullopt;
        }
        // Kept aside, not overwritten: nothing can open with it, but it may be looked at.
        const std::optional<std::filesystem::path> aside = KeepAside(file);
        Debug::LogError("Protected store key " + file.string() + " has the wrong size; " +
                        (aside ? "kept it as " + aside->string() + " and made a new key"
                               : std::string("it could not be moved aside")));
        if (!aside) return std::nullopt;
        // Leaves only this switch; the name is free now, so control goes on to CreateKey.
        break;
      }
      case Found::Missing:
        if (!mayCreate) {
          Debug::LogError("Protected store key " + file.string() +
                          " is missing, but stored values are sealed with it; no new key is made");
          return std::nullopt;
        }
        break;
    }
    switch (CreateKey(file, key)) {
      case Made::Ok:
        return key;
      case Made::AlreadyThere:
        continue;  // another process made it first: read theirs
      case Made::Failed:
        Debug::LogError("Cannot create the protected store key " + file.string() + ": " + std::strerror(errno));
        return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace engine
