#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/clock.h"

// Which of the two preference stores keeps a key.
enum class PrefStore { Plain, Protected };

// A stored integer: its store and the value it reads as while absent.
struct IntPref {
  std::string_view key;
  PrefStore store;
  std::int32_t defaultValue = 0;

  std::int32_t Get() const;
  void Set(std::int32_t value) const;
};

// A stored flag. Boolean is the protected store's own boolean; Integer01 goes
// through the array layer as 1 or 0 and reads true only for 1.
struct BoolPref {
  enum class Form { Boolean, Integer01 };
  std::string_view key;
  Form form;
  bool defaultValue = false;

  bool Get() const;
  void Set(bool value) const;
};

struct TextPref {
  std::string_view key;
  PrefStore store;
  std::string_view defaultValue = {};

  std::string Get() const;
  void Set(std::string_view value) const;
};

// A local date and time kept as date text in the protected store. Absent, or
// no longer readable, it reads as now minus one day.
struct DatePref {
  std::string_view key;

  engine::SystemTime Get() const;
  void Set(engine::SystemTime time) const;
};

// Integer and boolean arrays of the array layer (protected store).
struct IntArrayPref {
  std::string_view key;

  std::vector<std::int32_t> Get() const;
  // An absent key reads as `defaultSize` copies of `defaultValue`.
  std::vector<std::int32_t> Get(std::int32_t defaultValue, int defaultSize) const;
  void Set(std::span<const std::int32_t> values) const;
};

struct BoolArrayPref {
  std::string_view key;

  std::vector<bool> Get() const;
  void Set(const std::vector<bool>& values) const;
};
