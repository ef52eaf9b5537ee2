#pragma once
#include <filesystem>

namespace engine {

// A fresh self-signed certificate for 127.0.0.1 and its key, as PEM files.
struct TestCertificate {
  std::filesystem::path certFile;
  std::filesystem::path keyFile;

  // Writes <name>.crt and <name>.key into `folder`.
  static TestCertificate Make(const std::filesystem::path& folder, const char* name);
};

}  // namespace engine
