/*
 * Sends each log call through one locked write, which prints to stderr as two flags allow and
 * copies the message to every registered capture. A capture adds its own address to a shared list
 * when built and takes it out when destroyed. One mutex guards the flags, the list and the
 * captured lines.
 */
#include "engine/base/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// The web worker may log too, so the sinks are guarded.
std::mutex& Mutex() {
  static std::mutex mutex;
  return mutex;
}
std::vector<LogCapture*>& Captures() {
  static std::vector<LogCapture*> captures;
  return captures;
}
bool quiet = false;
bool verbose = false;

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    case LogLevel::Info: break;
  }
  return "";
}

}  // namespace

void Debug::Log(std::string_view message) { Write(LogLevel::Info, message); }
void Debug::LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogLevel::Error, message); }

void Debug::Write(LogLevel level, std::string_view message) {
  std::lock_guard lock(Mutex());
  if (!quiet && (verbose || level != LogLevel::Info)) {
    // The length goes with the pointer because a string_view need not end in a null byte.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
  }
  // Outside the stderr test, so captures also get silenced and plain lines, without the prefix.
  for (LogCapture* capture : Captures()) capture->lines_.emplace_back(message);
}

void Debug::SetQuiet(bool value) {
  std::lock_guard lock(Mutex());
  quiet = value;
}

void Debug::SetVerbose(bool value) {
  std::lock_guard lock(Mutex());
  verbose = value;
}

LogCapture::LogCapture() {
  std::lock_guard lock(Mutex());
  Captures().push_back(this);
}

LogCapture::~LogCapture() {
  // Taken before removal, so a write on another thread cannot be using this capture as it leaves
  // the list.
  std::lock_guard lock(Mutex());
  std::erase(Captures(), this);
}

std::vector<std::string> LogCapture::Lines() const {
  std::lock_guard lock(Mutex());
  return lines_;
}

// Takes no lock itself: Count locks the mutex, which is not recursive.
bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Counts lines, not occurrences: "a a" adds one for "a".
int LogCapture::Count(std::string_view text) const {
  std::lock_guard lock(Mutex());
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
      [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

void LogCapture::Clear() {
  std::lock_guard lock(Mutex());
  lines_.clear();
}

}  // namespace engine
