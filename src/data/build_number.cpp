/*
 * Extracts the revision and its date from a text resource and keeps each in a static string. An
 * empty string means not read yet, so a missing resource is tried again on the next call.
 */
#include "data/build_number.h"

#include <optional>

#include "engine/base/clock.h"
#include "engine/base/resources.h"

namespace {

// Returns nullopt only when the label is absent; without the stop text the value runs to the end.
std::optional<std::string> After(const std::string& text, const std::string& label, const std::string& stop) {
  std::size_t at = text.find(label);
  if (at == std::string::npos) return std::nullopt;
  at += label.size();
  std::size_t end = text.find(stop, at);
  std::string value = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
  if (!value.empty() && value.back() == '\r') value.pop_back();
  return value;
}

}  // namespace

std::string BuildNumber::GetSVNRevision() {
  if (svnVersion.empty()) {
    if (auto text = engine::Resources::LoadText("revision")) {
      svnVersion = After(*text, "Last Changed Rev: ", "\n").value_or("");
    }
  }
  return svnVersion;
}

std::string BuildNumber::GetSVNRevisionDate() {
  if (svnBuildDate.empty()) {
    auto text = engine::Resources::LoadText("revision");
    // A missing resource leaves the date empty, whereas an unreadable date falls back to the
    // current time.
    if (!text) return svnBuildDate;
    auto date = After(*text, "Last Changed Date: ", " +");
    auto parsed = date ? engine::ParseDateText(*date) : std::nullopt;
    svnBuildDate = engine::FormatDateText(parsed.value_or(engine::Clock::Now()));
  }
  return svnBuildDate;
}
