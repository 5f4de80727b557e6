// Run files kept as text in the browser come back byte for byte, and text that is not base64 is
// refused rather than misread.
#include "app/replay/base64.h"

#include <gtest/gtest.h>

#include <string>

namespace rp {
namespace {

TEST(Base64, GivesBackEveryByteAtEveryLength) {
  std::string bytes;
  for (int i = 0; i < 300; ++i) bytes += char(i * 37 + 11);
  for (size_t n : {0u, 1u, 2u, 3u, 4u, 5u, 299u, 300u}) {
    SCOPED_TRACE(n);
    const std::string text = toBase64(bytes.substr(0, n));
    EXPECT_EQ(text.size() % 4, 0u);
    EXPECT_EQ(fromBase64(text), bytes.substr(0, n));
  }
  EXPECT_EQ(toBase64("RPRUN"), "UlBSVU4=");  // the same text a browser's btoa gives
}

TEST(Base64, RefusesWhatIsNotBase64) {
  for (const char* text : {"UlBSVU4", "UlB!VU4=", "Ul=SVU4=", "UlBSVU4=UlBS", "=UlB"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(fromBase64(text).has_value());
  }
}

}  // namespace
}  // namespace rp
