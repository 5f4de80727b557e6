// The order of a waypoint path and what it leaves out.
#include "game/course/waypoint_path.h"

#include <string>

#include "tests/game/course/course_test_support.h"

namespace rp {
namespace {

// Builds small object trees and compares the result of waypointPath as one string of names, so a
// single check covers both the order and what was left out. The trees pin down a depth-first walk,
// with a parent before its children, that drops inactive branches.
class WaypointPath : public testing::CourseTest {
 protected:
  std::string names(const std::vector<GameObject*>& path) {
    std::string out;
    // The space goes in only once out holds text, so an empty path gives an empty string.
    for (GameObject* o : path) out += (out.empty() ? "" : " ") + o->name();
    return out;
  }
};

TEST_F(WaypointPath, ParentsComeBeforeTheirChildrenAndSiblingsKeepTheirOrder) {
  GameObject& group = object("Group");
  GameObject& a = object("A", {}, &group);
  GameObject& a1 = object("A1", {}, &a);
  object("A1a", {}, &a1);
  object("A2", {}, &a);
  object("B", {}, &group);
  EXPECT_EQ(names(waypointPath(&group)), "A A1 A1a A2 B");
}

TEST_F(WaypointPath, InactiveObjectsAndWhatLiesBelowThemAreSkipped) {
  GameObject& group = object("Group");
  object("A", {}, &group);
  GameObject& detour = object("Detour", {}, &group);
  object("D1", {}, &detour);
  object("B", {}, &group).setActive(false);
  object("C", {}, &group);
  // D1 itself stays active, so its absence from the path shows that the state of a parent counts.
  detour.setActive(false);
  EXPECT_EQ(names(waypointPath(&group)), "A C");
}

TEST_F(WaypointPath, AGroupWithoutActiveWaypointsGivesAnEmptyPath) {
  GameObject& group = object("Group");
  EXPECT_TRUE(waypointPath(&group).empty());  // the group itself is never a waypoint
  object("A", {}, &group);
  group.setActive(false);
  EXPECT_TRUE(waypointPath(&group).empty());
  EXPECT_TRUE(waypointPath(nullptr).empty());
}

}  // namespace
}  // namespace rp
