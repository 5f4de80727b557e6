/*
 * Names the advert events and keeps the handler list behind one mutex, handing out copies so that
 * no handler runs under the lock.
 */
#include "engine/platform/ad_events.h"

#include <algorithm>

namespace rp {

const char* adEventName(AdEvent event) {
  switch (event) {
    case AdEvent::Loaded:
      return "loaded";
    case AdEvent::FailedToLoad:
      return "failedToLoad";
    case AdEvent::Opening:
      return "opening";
    case AdEvent::Started:
      return "started";
    case AdEvent::Rewarded:
      return "rewarded";
    case AdEvent::Closed:
      return "closed";
    case AdEvent::LeftApplication:
      return "leftApplication";
  }
  // Reached only by a value outside the enumerators.
  return "unknown";
}

int AdHandlers::add(AdEvent event, AdHandler handler) {
  std::lock_guard<std::mutex> lock(mutex_);
  entries_.push_back({nextToken_, event, std::move(handler)});
  // The entry took the token before this increment: the first add stores and returns 1, leaving 2.
  return nextToken_++;
}

bool AdHandlers::remove(int token) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const Entry& e) { return e.token == token; });
  if (it == entries_.end()) return false;
  // A list that of() has already returned keeps its own copy of the handler.
  entries_.erase(it);
  return true;
}

std::vector<AdHandler> AdHandlers::of(AdEvent event) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<AdHandler> out;
  // An empty handler keeps its token but is skipped here, since calling an empty std::function
  // throws.
  for (const Entry& e : entries_)
    if (e.event == event && e.handler) out.push_back(e.handler);
  return out;
}

}  // namespace rp
