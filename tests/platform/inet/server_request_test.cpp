// One origin is one server: the same scheme, host and port, a port not written being the
// scheme's own.
#include "platform/inet/server_request.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(SameOrigin, TheSameSchemeHostAndPort) {
  const struct {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"http://h/x.gif", "http://h/y/z.png", true},
      {"http://h/", "http://h:80/", true},
      {"https://h/", "https://h:443/", true},
      {"HTTP://H/", "http://h/", true},
      {"http://h:443/", "https://h/", false},
      {"https://h:80/", "http://h/", false},
      {"http://h/", "https://h/", false},
      {"http://h:8088/", "http://h:8089/", false},
      {"http://h/", "http://g/", false},
      {"http://127.0.0.1/", "http://127.0.0.2/", false},
      {"file:///tmp/x.gif", "file:///tmp/y.gif", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SameOrigin(QUrl(QString::fromLatin1(c.a)), QUrl(QString::fromLatin1(c.b))), c.same)
        << c.a << " " << c.b;
  }
}

}  // namespace
}  // namespace platform
