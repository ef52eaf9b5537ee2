#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

namespace engine {

// While alive, fontconfig lookups see a configuration without a single font.
class NoFonts {
 public:
  // One file per process: ctest runs tests side by side.
  NoFonts() : path_(::testing::TempDir() + "lumo_no_fonts_" + std::to_string(getpid()) + ".conf") {
    std::ofstream(path_) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    if (const char* old = std::getenv("FONTCONFIG_FILE")) saved_ = old;
    setenv("FONTCONFIG_FILE", path_.c_str(), 1);
  }
  ~NoFonts() {
    if (saved_) {
      setenv("FONTCONFIG_FILE", saved_->c_str(), 1);
    } else {
      unsetenv("FONTCONFIG_FILE");
    }
    std::remove(path_.c_str());
  }
  NoFonts(const NoFonts&) = delete;
  NoFonts& operator=(const NoFonts&) = delete;

 private:
  std::string path_;
  std::optional<std::string> saved_;
};

}  // namespace engine
