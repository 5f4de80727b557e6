// Constraints as scenes write them: a mask, a name, or a list of names.
#include "engine/physics/rigidbody_constraints.h"

#include <gtest/gtest.h>

namespace rp {
namespace {

// Reading takes a reference context, though constraints refer to no objects. This one fails each
// lookup with an error.
class NoRefs : public RefContext {
 public:
  GameObject* resolve(const json&, std::string& error) override {
    error = "no references here";
    return nullptr;
  }
};

TEST(RigidbodyConstraintsCodec, ReadsMasksNamesAndLists) {
  struct Case {
    json in;
    RigidbodyConstraints out;
  } cases[] = {
      {14, RigidbodyConstraints::FreezePosition},
      {"FreezeAll", RigidbodyConstraints::FreezeAll},
      {json::array({"FreezePositionY", "FreezeRotationX", "FreezeRotationZ"}),
       RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX |
           RigidbodyConstraints::FreezeRotationZ},
      {json::array(), RigidbodyConstraints::None},
  };
  NoRefs refs;
  for (const Case& c : cases) {
    // Starts with everything frozen, so the empty list has to write None rather than leave the
    // value alone.
    RigidbodyConstraints v = RigidbodyConstraints::FreezeAll;
    std::string error;
    EXPECT_TRUE(FieldCodec<RigidbodyConstraints>::read(c.in, v, refs, error)) << c.in << error;
    EXPECT_EQ(v, c.out) << c.in;
  }
  EXPECT_EQ(FieldCodec<RigidbodyConstraints>::write(RigidbodyConstraints::FreezeRotation), 112);
}

TEST(RigidbodyConstraintsCodec, RejectsWhatIsNoAxisNamingTheCulprit) {
  // Position bits sum to 14 and rotation bits to 112, so a valid mask stays within 126. The number
  // 1 uses a bit outside that, and -2 sets the high bits too. List elements count from 0, so the 3
  // is element 1.
  struct Case {
    json in;
    const char* mentions;
  } cases[] = {
      {1, "freeze bits"},
      {-2, "freeze bits"},
      {"FreezeY", "FreezePositionY"},
      {json::array({"FreezeAll", 3}), "element 1"},
      {true, "constraint name"},
  };
  NoRefs refs;
  for (const Case& c : cases) {
    RigidbodyConstraints v = RigidbodyConstraints::None;
    std::string error;
    EXPECT_FALSE(FieldCodec<RigidbodyConstraints>::read(c.in, v, refs, error)) << c.in;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.in << ": " << error;
    // A failed read leaves the target untouched, even when an earlier list element, such as
    // FreezeAll, was valid.
    EXPECT_EQ(v, RigidbodyConstraints::None);
  }
}

}  // namespace
}  // namespace rp
