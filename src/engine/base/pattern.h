#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace re2 {
class RE2;
}

namespace engine {

// A regular expression compiled once and matched in linear time (RE2), so a
// large downloaded page cannot stall the game. An invalid pattern is logged
// and then matches nothing.
class Pattern {
 public:
  static constexpr std::size_t kDefaultMaxMatches = 10'000;

  explicit Pattern(std::string_view pattern);
  ~Pattern();
  Pattern(Pattern&&) noexcept;
  Pattern& operator=(Pattern&&) noexcept;

  bool Valid() const;
  int GroupCount() const;

  // The text of `group` (0 = the whole match) in the first match anywhere in
  // `text`; nothing when there is no match or the group took no part in it.
  std::optional<std::string> FirstMatch(std::string_view text, int group = 0) const;
  // True when the pattern matches the whole text.
  bool FullMatch(std::string_view text) const;
  // The texts of `group` in successive, non-overlapping matches, at most maxMatches.
  std::vector<std::string> FindAll(std::string_view text, int group = 0,
                                   std::size_t maxMatches = kDefaultMaxMatches) const;

 private:
  bool HasGroup(int group) const;

  std::unique_ptr<re2::RE2> re_;  // null when the pattern did not compile
};

}  // namespace engine
