#include "engine/web/url.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct GoodCase {
  const char* text;
  bool secure;
  const char* host;
  int port;
  const char* target;
};

TEST(UrlTest, ReadsWellFormedAddresses) {
  const GoodCase cases[] = {
      {"http://example.com", false, "example.com", 80, "/"},
      {"https://example.com", true, "example.com", 443, "/"},
      {"HTTPS://Api.Example.com:8443/json/?fields=49155&key=abc#top", true, "Api.Example.com", 8443,
       "/json/?fields=49155&key=abc"},
      {"http://127.0.0.1:8080?x=1", false, "127.0.0.1", 8080, "/?x=1"},
      {"http://h/a b/é", false, "h", 80, "/a%20b/%C3%A9"},
      {"http://my_host-1.local/p%20q", false, "my_host-1.local", 80, "/p%20q"},
  };
  for (const GoodCase& c : cases) {
    const auto url = Url::Parse(c.text);
    ASSERT_TRUE(url) << c.text;
    EXPECT_EQ(url->secure, c.secure) << c.text;
    EXPECT_EQ(url->host, c.host) << c.text;
    EXPECT_EQ(url->port, c.port) << c.text;
    EXPECT_EQ(url->target, c.target) << c.text;
  }
}

TEST(UrlTest, RefusesEverythingElse) {
  const char* cases[] = {
      "", "example.com", "ftp://example.com/", "file:///etc/passwd", "javascript:alert(1)", "http:/example.com",
      "http://", "http:///path", "http://:80/", "http://example.com:/", "http://example.com:0/",
      "http://example.com:65536/", "http://example.com:8a/", "http://example.com:+80/",
      "http://user:secret@example.com/", "http://[::1]/", "http://exa%6Dple.com/", "http://exa mple.com/",
      "http://.example.com/", "http://example.com/a\r\nHost: evil", "http://example.com/\x7f",
      "http://example.com/a\tb",
  };
  for (const char* text : cases) EXPECT_FALSE(Url::Parse(text)) << text;
  EXPECT_FALSE(Url::Parse(std::string_view("http://example.com/a\0b", 22)));
  EXPECT_FALSE(Url::Parse("http://" + std::string(254, 'a') + "/"));
}

TEST(UrlTest, EncodesFormsForTheWire) {
  EXPECT_EQ(EncodeForm({}), "");
  EXPECT_EQ(EncodeForm({{"a", "1"}, {"b", ""}}), "a=1&b=");
  EXPECT_EQ(EncodeForm({{"odd name", "a&b=c+d %"}, {"city", "广东"}}),
            "odd+name=a%26b%3Dc%2Bd+%25&city=%E5%B9%BF%E4%B8%9C");
}

}  // namespace
}  // namespace engine
