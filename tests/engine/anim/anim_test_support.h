#pragma once
// Shared by the animation tests: builds controllers from the JSON that scene files hold.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/anim_json.h"

namespace rp::testing {

class NoRefs : public RefContext {
 public:
  GameObject* resolve(const json&, std::string& error) override {
    error = "no references here";
    return nullptr;
  }
};

// Reads a controller as the scene loader would; an error fails the calling test.
inline AnimatorController controllerFrom(const json& j) {
  AnimatorController c;
  NoRefs refs;
  std::string error;
  EXPECT_TRUE(FieldCodec<AnimatorController>::read(j, c, refs, error)) << error;
  return c;
}

// Reads a controller that should be refused, and returns the message.
inline std::string controllerError(const json& j) {
  AnimatorController c;
  NoRefs refs;
  std::string error;
  EXPECT_FALSE(FieldCodec<AnimatorController>::read(j, c, refs, error)) << j.dump();
  return error;
}

}  // namespace rp::testing
