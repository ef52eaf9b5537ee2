#pragma once
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/base/resources.h"

// A data folder of its own for one test, with the resource root pointed at it
// for the test's length.
class LangSheetFolder {
 public:
  LangSheetFolder() : previous_(engine::Resources::Root()) {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("lumo-lang-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
    engine::Resources::SetRoot(path_);
  }
  ~LangSheetFolder() {
    engine::Resources::SetRoot(previous_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  LangSheetFolder(const LangSheetFolder&) = delete;
  LangSheetFolder& operator=(const LangSheetFolder&) = delete;

  void Write(std::string_view text) const { std::ofstream(path_ / "LangSheet.json", std::ios::binary) << text; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

// A sheet of rows (key, zhcn), with an English text beside each so that the
// served column is told apart.
inline std::string SheetOf(std::initializer_list<std::pair<std::string_view, std::string_view>> rows) {
  std::string text = R"({"SheetName":"Lang","WorksheetName":"Sheet1","dataArray":[)";
  bool first = true;
  for (auto [key, zhcn] : rows) {
    if (!first) text += ',';
    first = false;
    text += R"({"key":")" + std::string(key) + R"(","en":"english )" + std::string(key) +
            R"(","kr":"","jp":"","vn":"","id":"","pt":"","es":"","th":"","tr":"","zhcn":")" + std::string(zhcn) +
            R"(","zhtw":"繁體","ru":""})";
  }
  return text + "]}";
}
