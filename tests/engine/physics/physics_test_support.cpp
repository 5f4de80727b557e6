/*
 * Logs trigger and collision events in order of arrival, each with its frame and contact, and
 * answers queries by scanning that log from the front.
 */
#include "tests/engine/physics/physics_test_support.h"

#include <algorithm>

namespace rp::test {

RP_REGISTER(EventListener)
void EventListener::reflect(Reflect<EventListener>&) {}

std::vector<std::string> EventListener::sequence() const {
  std::vector<std::string> out;
  for (const HeardEvent& e : heard)
    if (out.empty() || out.back() != e.what) out.push_back(e.what);
  return out;
}

int EventListener::count(const std::string& what) const {
  return int(std::count_if(heard.begin(), heard.end(),
                           [&](const HeardEvent& e) { return e.what == what; }));
}

// Null if no such event was heard. The pointer leads into the log itself, so it holds until the
// log next grows or is cleared.
const HeardEvent* EventListener::first(const std::string& what) const {
  for (const HeardEvent& e : heard)
    if (e.what == what) return &e;
  return nullptr;
}

void EventListener::note(const char* what, const Contact& c) {
  heard.push_back({what, runtime().time().frame(), c});
  if (reaction) reaction(heard.back());
}

}  // namespace rp::test
