/*
 * Exposes the component's members to reflection by name and fills the journal that tests read.
 * Callbacks go through note(), while Countdown and Steps push lines directly; the list is shared
 * between instances, so entries keep their order across objects.
 */
#include "tests/support/recorder.h"

namespace rp::test {

RP_REGISTER(Recorder)

void Recorder::reflect(Reflect<Recorder>& r) {
  r.field("label", &Recorder::label)
      .field("counter", &Recorder::counter)
      .field("speed", &Recorder::speed)
      .field("flag", &Recorder::flag)
      .field("offset", &Recorder::offset)
      .field("target", &Recorder::target)
      .field("partner", &Recorder::partner)
      .field("targets", &Recorder::targets)
      .field("numbers", &Recorder::numbers)
      .field("spawn", &Recorder::spawn)
      .field("quietFrames", &Recorder::quietFrames)
      .op("Bump", &Recorder::Bump)
      .op("Add", &Recorder::Add)
      .op("SetLabel", &Recorder::SetLabel)
      .op("Hide", &Recorder::Hide)
      .routine("Countdown", &Recorder::Countdown)
      .routine("Ticker", &Recorder::Ticker)
      .routine("Steps", &Recorder::Steps);
}

std::vector<std::string>& Recorder::journal() {
  // Lives until the process exits and is not emptied here, so earlier lines stay until a caller
  // clears them.
  static std::vector<std::string> lines;
  return lines;
}

void Recorder::note(const char* what) {
  std::string w = what;
  if (quietFrames && (w == "update" || w == "fixed" || w == "late")) return;
  journal().push_back(label + ":" + w);
}

Routine Recorder::Countdown() {
  for (const char* text : {"3", "2", "1", "Go.."}) {
    journal().push_back(label + ":" + text);
    // The wait also follows "Go..", so "done" comes one wait after it.
    co_await wait(1);
  }
  journal().push_back(label + ":done");
}

Routine Recorder::Ticker() {
  for (;;) {
    ++counter;
    co_await wait(0);
  }
}

Routine Recorder::Steps(int n) {
  for (int i = 0; i < n; ++i) {
    journal().push_back(label + ":step" + std::to_string(i));
    // Steps(2) writes step0 and step1, then waits once more before ending.
    co_await wait(0.5f);
  }
}

}  // namespace rp::test
