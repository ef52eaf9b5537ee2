#pragma once
#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

// One argument of a format: a whole number or a text. Built implicitly from
// the values a caller passes; a text is held by reference for the call.
class FormatArg {
 public:
  template <std::integral T>
    requires(!std::same_as<T, bool> && (std::is_signed_v<T> || sizeof(T) < sizeof(std::int64_t)))
  FormatArg(T number) : value_(static_cast<std::int64_t>(number)) {}
  FormatArg(std::string_view text) : value_(text) {}
  FormatArg(const std::string& text) : value_(std::string_view(text)) {}
  FormatArg(const char* text) : value_(std::string_view(text ? text : "")) {}

  const std::variant<std::int64_t, std::string_view>& Value() const { return value_; }

 private:
  std::variant<std::int64_t, std::string_view> value_;
};

// The string table's composite formats: "{index[,alignment][:format]}", with
// "{{" and "}}" for braces. Numbers take custom patterns of 0, # and ","
// ("00" pads to two digits, "#,0" groups thousands as the language served
// does: "1,234", "1.234" or "1 234") or D<n> / N<n>; texts
// ignore the format. The table is data, so a malformed text (unbalanced
// braces, an index without argument, an unknown format) is logged and
// returned as it is, never thrown.
struct StringFormat {
  template <class... Args>
  static std::string Format(std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatList(format, list);
  }
  static std::string FormatList(std::string_view format, std::span<const FormatArg> args);
};
