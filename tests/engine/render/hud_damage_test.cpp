// Where the HUD's picture must be drawn again between two passes.
#include "engine/render/hud_damage.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace rp::test {
namespace {

PixelRect rect(int x0, int y0, int x1, int y1) { return {{x0, y0}, {x1, y1}}; }

bool covered(const PixelAreas& areas, glm::ivec2 pixel) {
  for (const PixelRect& r : areas.rects())
    if (overlaps(r, {pixel, pixel + 1})) return true;
  return false;
}

// A pass of pieces far apart from each other, so each change's area stands alone.
std::vector<PieceLook> spreadPass() {
  std::vector<PieceLook> pass;
  for (int i = 0; i < 6; ++i) pass.push_back({rect(i * 100, 0, i * 100 + 20, 20), uint64_t(i)});
  return pass;
}

TEST(HudDamageTest, OnlyWhatChangedIsDrawnAgain) {
  struct Case {
    const char* what;
    std::function<void(std::vector<PieceLook>&)> change;
    std::vector<glm::ivec2> dirty, clean;  // pixels that must be, and must not be, drawn again
  };
  const Case cases[] = {
      {"nothing", [](auto&) {}, {}, {{10, 10}, {210, 10}}},
      {"a piece's colour", [](auto& p) { p[2].look = 99; }, {{210, 10}}, {{110, 10}, {310, 10}}},
      {"a piece moved", [](auto& p) { p[1].bounds = rect(130, 40, 150, 60); },
       {{110, 10}, {140, 50}}, {{10, 10}, {210, 10}}},
      {"a texture drawn anew", [](auto& p) { p[4].redrawn = true; }, {{410, 10}}, {{310, 10}}},
      {"a piece added in the middle",
       [](auto& p) { p.insert(p.begin() + 3, {rect(300, 50, 320, 70), 50}); },
       {{310, 60}}, {{10, 10}, {310, 10}, {510, 10}}},
      {"a piece taken out", [](auto& p) { p.erase(p.begin() + 1); }, {{110, 10}},
       {{10, 10}, {210, 10}, {510, 10}}},
      {"two texts grew apart", [](auto& p) {
         p.insert(p.begin() + 1, {rect(40, 0, 60, 20), 60});
         p.insert(p.end() - 1, {rect(440, 0, 460, 20), 61});
       },
       {{50, 10}, {450, 10}, {210, 10}}, {{10, 10}, {510, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<PieceLook> before = spreadPass();
    std::vector<PieceLook> after = before;
    c.change(after);
    PixelAreas areas(8, 4);
    addChanges(before, after, areas);
    for (glm::ivec2 p : c.dirty) EXPECT_TRUE(covered(areas, p)) << p.x << "," << p.y;
    for (glm::ivec2 p : c.clean) EXPECT_FALSE(covered(areas, p)) << p.x << "," << p.y;
  }
}

// Many scattered rectangles: a few, none overlapping another (each is cleared and drawn once, or
// laid over the window once), covering every pixel added.
TEST(HudDamageTest, AreasAreFewDisjointAndCoverEverythingAdded) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> at(0, 600), size(1, 80);
  for (size_t most : {size_t(1), size_t(4), size_t(12)}) {
    SCOPED_TRACE(most);
    PixelAreas areas(most, 6);
    std::vector<PixelRect> added;
    for (int i = 0; i < 200; ++i) {
      const glm::ivec2 lo(at(random), at(random));
      added.push_back({lo, lo + glm::ivec2(size(random), size(random))});
      areas.add(added.back());
    }
    ASSERT_LE(areas.rects().size(), most);
    for (size_t i = 0; i < areas.rects().size(); ++i)
      for (size_t j = i + 1; j < areas.rects().size(); ++j)
        EXPECT_FALSE(overlaps(areas.rects()[i], areas.rects()[j]));
    for (const PixelRect& r : added)
      for (glm::ivec2 p : {r.min, r.max - 1, (r.min + r.max) / 2})
        EXPECT_TRUE(covered(areas, p));
  }
}

// The 3-D picture is stretched alone where the HUD has nothing and with the HUD over it where it
// has: every pixel of the window gets exactly one of the two.
TEST(HudDamageTest, TheRestOfTheWindowAndTheHudsAreasMeetWithoutGapOrOverlap) {
  const glm::ivec2 size(64, 40);
  std::mt19937 random(3);
  std::uniform_int_distribution<int> at(-8, 60), extent(1, 30);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    PixelAreas areas(6, 2);
    for (int i = 0; i < round % 9; ++i) {
      const glm::ivec2 lo(at(random), at(random));
      areas.add({lo, lo + glm::ivec2(extent(random), extent(random))});
    }
    std::vector<PixelRect> all = complementOf(areas.rects(), size);
    for (const PixelRect& r : areas.rects())
      all.push_back({glm::clamp(r.min, glm::ivec2(0), size), glm::clamp(r.max, glm::ivec2(0), size)});
    for (int y = 0; y < size.y; ++y)
      for (int x = 0; x < size.x; ++x) {
        int times = 0;
        for (const PixelRect& r : all) times += overlaps(r, {{x, y}, {x + 1, y + 1}}) ? 1 : 0;
        ASSERT_EQ(times, 1) << x << "," << y;
      }
  }
}

}  // namespace
}  // namespace rp::test
