#pragma once
#include <cstdlib>
#include <optional>
#include <string>

// Lets a test set the locale variables and puts the old values back after it.
class LocaleEnvironment {
 public:
  LocaleEnvironment() {
    for (auto& saved : saved_) {
      if (const char* value = std::getenv(saved.name)) saved.value = value;
    }
  }
  ~LocaleEnvironment() {
    for (const auto& saved : saved_) Set(saved.name, saved.value);
  }
  LocaleEnvironment(const LocaleEnvironment&) = delete;
  LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

  // Nothing unsets the variable.
  static void Set(const char* name, const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }

 private:
  struct Saved {
    const char* name;
    std::optional<std::string> value;
  } saved_[3] = {{"LC_ALL", {}}, {"LC_MESSAGES", {}}, {"LANG", {}}};
};
