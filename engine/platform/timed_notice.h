#pragma once
// A short line shown over the game for a few seconds of real time, so that a paused game still
// clears it.
#include <string>

namespace rp {

class TimedNotice {
 public:
  void show(std::string text, float seconds) {
    text_ = std::move(text);
    left_ = seconds;
  }
  void tick(float realSeconds) {
    if (left_ <= 0) return;
    left_ -= realSeconds;
    if (left_ > 0) return;
    left_ = 0;
    text_.clear();
  }
  bool showing() const { return left_ > 0; }
  const std::string& text() const { return text_; }
  float secondsLeft() const { return left_; }

 private:
  std::string text_;
  float left_ = 0;
};

}  // namespace rp
