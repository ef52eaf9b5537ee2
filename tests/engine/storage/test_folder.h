/*
 * Gives storage tests a private directory that disappears with the object, plus whole-file binary
 * reads and writes for preparing and inspecting what is in it. The path handed out is a child of
 * the directory actually created, and cleanup removes that parent with everything below it.
 */
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace engine {

// A fresh save folder under the temp directory, removed afterwards.
class TestFolder {
 public:
  explicit TestFolder(std::string_view tag)
      : path_(std::filesystem::temp_directory_path() /
              ("lumo-storage-" + std::string(tag) + "-" + std::to_string(::getpid())) / "save") {
    // Process ids come round again, so leftovers of an aborted run are cleared before the parent
    // is made.
    std::filesystem::remove_all(path_.parent_path());
    std::filesystem::create_directories(path_.parent_path());
  }
  ~TestFolder() { std::filesystem::remove_all(path_.parent_path()); }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  // Not created: the code under test makes it.
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// A file that cannot be opened reads as an empty string, just like an empty file.
inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Makes missing parent folders first, because an ofstream creates the file but not its
// directories.
inline void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace engine
