/*
 * Wraps RE2 so that callers deal only in standard strings and optionals. The constructor keeps the
 * compiled expression only if it is valid, and the matching methods treat a null re_ as a pattern
 * without matches. FirstMatch and FindAll first check the group number through HasGroup, then ask
 * RE2 for the groups up to the wanted one.
 */
#include "engine/base/pattern.h"

#include <re2/re2.h>

#include <fmt/format.h>

#include "engine/base/log.h"

namespace engine {
namespace {

// Next position to search from after an empty match: past one whole UTF-8
// character, so that FindAll neither loops nor splits a character.
std::size_t StepPast(std::string_view text, std::size_t at) {
  // With a two-byte character at 0, `at` becomes 1, finds a continuation byte and moves to 2. From
  // the end of the text it returns size + 1, which ends the loop in FindAll.
  ++at;
  while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  return at;
}

}  // namespace

Pattern::Pattern(std::string_view pattern) {
  RE2::Options options;
  options.set_log_errors(false);  // our own log line names the pattern
  auto re = std::make_unique<RE2>(re2::StringPiece(pattern.data(), pattern.size()), options);
  if (re->ok()) {
    re_ = std::move(re);
  } else {
    Debug::LogError(fmt::format("invalid pattern \"{}\": {}", pattern, re->error()));
  }
}

// Defined here, where RE2 is a complete type, since the header only declares it and unique_ptr
// needs the full type to delete it.
Pattern::~Pattern() = default;
Pattern::Pattern(Pattern&&) noexcept = default;
Pattern& Pattern::operator=(Pattern&&) noexcept = default;

bool Pattern::Valid() const { return re_ != nullptr; }

int Pattern::GroupCount() const { return re_ ? re_->NumberOfCapturingGroups() : 0; }

// The upper bound is inclusive because the count leaves out group 0, the whole match.
bool Pattern::HasGroup(int group) const { return re_ && group >= 0 && group <= GroupCount(); }

std::optional<std::string> Pattern::FirstMatch(std::string_view text, int group) const {
  if (!HasGroup(group)) return std::nullopt;
  std::vector<re2::StringPiece> groups(static_cast<std::size_t>(group) + 1);
  if (!re_->Match(re2::StringPiece(text.data(), text.size()), 0, text.size(), RE2::UNANCHORED,
                  groups.data(), group + 1)) {
    return std::nullopt;
  }
  const re2::StringPiece& wanted = groups.back();
  // Null data marks a group that took no part, while a group that matched empty text has a pointer
  // and gives an empty string.
  if (wanted.data() == nullptr) return std::nullopt;
  return std::string(wanted.data(), wanted.size());
}

bool Pattern::FullMatch(std::string_view text) const {
  return re_ && RE2::FullMatch(re2::StringPiece(text.data(), text.size()), *re_);
}

std::vector<std::string> Pattern::FindAll(std::string_view text, int group,
                                          std::size_t maxMatches) const {
  std::vector<std::string> found;
  if (!HasGroup(group)) return found;
  const re2::StringPiece whole(text.data(), text.size());
  std::vector<re2::StringPiece> groups(static_cast<std::size_t>(group) + 1);
  std::size_t at = 0;
  // The whole text is passed with a start offset, not a cut-off tail, so `^` and `\b` still see
  // what precedes `at`. Position size() is allowed because an empty match can occur there.
  while (found.size() < maxMatches && at <= text.size() &&
         re_->Match(whole, at, text.size(), RE2::UNANCHORED, groups.data(), group + 1)) {
    const re2::StringPiece& match = groups[0];
    const std::size_t end = static_cast<std::size_t>(match.data() - text.data()) + match.size();
    // For `a*` on "baa": an empty match at 0 moves to 1, "aa" moves to 3, and an empty match at 3
    // moves to 4 and stops, giving "", "aa", "".
    at = match.empty() ? StepPast(text, end) : end;
    const re2::StringPiece& wanted = groups.back();
    // A group that took no part in this match has no text to give.
    if (wanted.data() != nullptr) found.emplace_back(wanted.data(), wanted.size());
  }
  return found;
}

}  // namespace engine
