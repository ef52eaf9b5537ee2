#pragma once
#include <string>

// The build revision and its date, read once from the "revision" resource.
struct BuildNumber {
  static inline std::string svnVersion;
  static inline std::string svnBuildDate;

  // The text after "Last Changed Rev: " to the end of its line; empty without the resource.
  static std::string GetSVNRevision();
  // The date after "Last Changed Date: " up to " +", as date text (now when unreadable).
  static std::string GetSVNRevisionDate();
};
