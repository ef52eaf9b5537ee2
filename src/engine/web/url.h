#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// An http or https address split for the HTTP client. Parse accepts only
// scheme://host[:port][/path][?query][#fragment] with a plain host name or
// IPv4 address; everything else (user names, odd characters, control bytes
// that could forge headers) is refused.
struct Url {
  bool secure = false;  // https
  std::string host;
  int port = 0;
  std::string target;  // path and query, "/" at least; the fragment is dropped

  static std::optional<Url> Parse(std::string_view text);
};

using FormFields = std::vector<std::pair<std::string, std::string>>;

// application/x-www-form-urlencoded body of the fields, in order.
std::string EncodeForm(const FormFields& fields);

}  // namespace engine
