/*
 * Pins down how share links are built. A table of inputs checks that bytes outside the letters,
 * digits and "-_.~" come out as %XX, and withQuery is then checked to join such encoded values
 * onto an address. Whole strings are compared, so pair order and upper-case hex digits matter too.
 */
#include "engine/platform/share_link.h"

#include <gtest/gtest.h>

namespace rp {
namespace {

TEST(PercentEncode, EscapesEveryByteThatWouldBreakAQueryValue) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"Paddle the river", "Paddle%20the%20river"},
      {"a&b=c?d#e+f", "a%26b%3Dc%3Fd%23e%2Bf"},
      {"Flüsse 🛶", "Fl%C3%BCsse%20%F0%9F%9B%B6"},
      {"https://store.example/app?id=1", "https%3A%2F%2Fstore.example%2Fapp%3Fid%3D1"},
      {"Keep-these_.~AZaz09", "Keep-these_.~AZaz09"},
      {"100%\n", "100%25%0A"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(percentEncode(c.in), c.out) << c.in;
}

TEST(WithQuery, JoinsEncodedValuesAndRespectsAnExistingQuery) {
  EXPECT_EQ(withQuery("https://twitter.example/intent/tweet",
                      {{"text", "Race me & win"}, {"url", "https://s.example/a?id=7"}}),
            "https://twitter.example/intent/tweet?text=Race%20me%20%26%20win"
            "&url=https%3A%2F%2Fs.example%2Fa%3Fid%3D7");
  // The address already has a "?", so the first pair is joined with "&".
  EXPECT_EQ(withQuery("https://share.example/s?lang=en", {{"u", "a b"}}),
            "https://share.example/s?lang=en&u=a%20b");
  EXPECT_EQ(withQuery("https://share.example/s", {}), "https://share.example/s");
  // A raw "#" would start the fragment, so the value's becomes %23 and the pair goes in before
  // "#top".
  EXPECT_EQ(withQuery("https://share.example/s?lang=en#top", {{"u", "a#b"}}),
            "https://share.example/s?lang=en&u=a%23b#top");
  EXPECT_EQ(withQuery("https://share.example/s#top", {{"u", "x"}}), "https://share.example/s?u=x#top");
}

}  // namespace
}  // namespace rp
