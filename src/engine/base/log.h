#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The game's log. Warnings and errors go to stderr; plain lines only when verbose
// (`--verbose`), as they are the developer's notes. A LogCapture in scope collects
// every line, since the game names exact log texts that tests check.
class Debug {
 public:
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void Write(LogLevel level, std::string_view message);
  // Silences stderr output (tests that expect many lines); capture still works.
  static void SetQuiet(bool quiet);
  // Plain lines go to stderr too.
  static void SetVerbose(bool verbose);
};

// Collects every log line written while it is alive. Captures nest.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> Lines() const;
  // True when some line contains the text.
  bool Contains(std::string_view text) const;
  int Count(std::string_view text) const;
  void Clear();

 private:
  friend class Debug;
  std::vector<std::string> lines_;
};

}  // namespace engine
