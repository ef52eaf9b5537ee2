#pragma once
#include <filesystem>
#include <initializer_list>
#include <string_view>

namespace tools {

// A file written beside its target under a name no other file has, then renamed
// over the target by Commit, so that a failed write never leaves half a file
// behind and never touches a file of the user's; a failure is logged. Unless
// committed, the partial file is removed.
class AtomicFile {
 public:
  explicit AtomicFile(std::filesystem::path target);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // False once anything failed.
  bool Write(std::string_view bytes);
  bool Commit();

 private:
  std::filesystem::path target_, temporary_;
  int fd_ = -1;
};

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Whether `output` is one of the inputs, also by another path or through a link;
// logs that it would replace what is being read.
bool OutputIsAnInput(const std::filesystem::path& output, std::initializer_list<std::filesystem::path> inputs);

}  // namespace tools
