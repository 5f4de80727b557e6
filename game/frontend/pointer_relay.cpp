/*
 * Sends each of its three pointer callbacks through one private template, which walks the
 * receiver's components and calls the same callback on those that are active and enabled.
 */
#include "game/frontend/pointer_relay.h"

namespace rp {

RP_REGISTER(PointerRelay)

void PointerRelay::reflect(Reflect<PointerRelay>& r) {
  r.field("receiver", &PointerRelay::receiver);
}

template <class Fn>
void PointerRelay::relay(Fn&& fn) {
  // Relaying to its own object would reach this component again and recurse without end.
  if (!receiver || receiver == &gameObject()) return;
  for (const auto& c : receiver->components())
    if (c->isActiveAndEnabled()) fn(*c);
}

void PointerRelay::onPointerDown(const PointerEvent& e) {
  relay([&](Component& c) { c.onPointerDown(e); });
}

void PointerRelay::onDrag(const PointerEvent& e) {
  relay([&](Component& c) { c.onDrag(e); });
}

void PointerRelay::onPointerUp(const PointerEvent& e) {
  relay([&](Component& c) { c.onPointerUp(e); });
}

}  // namespace rp
