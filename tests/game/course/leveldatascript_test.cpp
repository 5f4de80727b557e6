// A level's notice and flow speed without a player's boat.
#include "game/course/leveldatascript.h"

#include "tests/game/course/course_test_support.h"

namespace rp {
namespace {

// Runs the level data script in a scene without a boat and checks whether its notice is hidden
// after four seconds.
class LevelData : public testing::CourseTest {
 protected:
  leveldatascript& data(bool hideNotice) {
    auto& d = object("LevelData").addComponent<leveldatascript>();
    d.chektxt = &notice;
    d.boolchecktxt = hideNotice;
    d.increasespeed = 3;
    return d;
  }
  // Adding a half rounds to the nearest frame: 3.9 s is 234 frames and 0.2 s is 12, which ends at
  // 4.1 s.
  void seconds(float s) { frames(int(s * 60 + 0.5f)); }
  GameObject& notice = object("Notice");
};

TEST_F(LevelData, HidesTheNoticeAfterFourSecondsWhenAskedTo) {
  data(true);
  seconds(3.9f);
  EXPECT_TRUE(notice.activeSelf());
  seconds(0.2f);
  EXPECT_FALSE(notice.activeSelf());
}

TEST_F(LevelData, KeepsTheNoticeWhenNotAskedAndCarriesOnWithoutABoat) {
  leveldatascript& d = data(false);
  seconds(5);
  EXPECT_TRUE(notice.activeSelf());
  EXPECT_EQ(d.boatscript, nullptr);
  // No delayed call is left waiting after five seconds.
  EXPECT_FALSE(d.isInvoking());
}

}  // namespace
}  // namespace rp
