/*
 * Drives the rewarded video from the frame hooks and brings log lines from other threads to the
 * main one. beginFrame advances the video, runs pending tasks and writes the queued lines;
 * endFrame repeats the last two steps. The probes report the video's record and set its reward.
 */
#include "engine/platform/adverts.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/platform/device.h"

namespace rp {

Adverts::Adverts(Runtime& rt) : rt_(rt), video_(std::make_unique<RewardedVideo>(*this)) {}

Adverts::~Adverts() {
  // The thread's tasks call into video_: stop it while video_ still exists. The log lines of the
  // last handlers still reach the log, which outlives the services.
  thread_.stop();
  flushLog();
}

Adverts& Adverts::of(Runtime& rt) {
  if (auto* a = rt.service<Adverts>()) return *a;
  return rt.addService(std::make_unique<Adverts>(rt));
}

void Adverts::initialize(const std::string& appId) {
  appId_ = appId;
  initialized_ = true;
  log("advert: initialised with application id \"" + appId + "\"");
}

void Adverts::log(std::string line) {
  std::lock_guard<std::mutex> lock(logMutex_);
  logQueue_.push_back(std::move(line));
}

void Adverts::flushLog() {
  std::vector<std::string> lines;
  {
    std::lock_guard<std::mutex> lock(logMutex_);
    // The swap empties the queue under the lock; writing follows its release, so a handler calling
    // log() never waits for that.
    lines.swap(logQueue_);
  }
  for (const std::string& line : lines) rt_.log().info(line);
}

bool Adverts::closePressed() {
  std::string ignored;
  return video_->finish(false, ignored);
}

bool Adverts::finishVideo(bool watched, std::string& error) {
  return video_->finish(watched, error);
}

bool Adverts::waitForEvents(std::chrono::milliseconds timeout) { return thread_.waitIdle(timeout); }

void Adverts::settle() {
#ifndef RP_SINGLE_THREADED
  // On the callback thread this would wait for the very task that is calling it.
  if (!headless_ || thread_.onCallbackThread()) return;
  if (!thread_.waitIdle(kHeadlessWait))
    log("advert: an event handler is still running after 2 s; the frame goes on without it");
#endif
}

void Adverts::beginFrame() {
  video_->advance(rt_.time().unscaledDelta(), Device::of(rt_).profile());
  // Comes after advance, so events it fires can be handled this frame, and before flushLog, which
  // picks up their lines.
  thread_.runPending();
  flushLog();
}

void Adverts::endFrame() {
  thread_.runPending();
  flushLog();
}

bool Adverts::probe(std::string_view name, nlohmann::json& out) const {
  if (name != "advert") return false;
  if (!initialized_) return out = {{"started", false}}, true;
  out = video_->toJson();
  out["started"] = true;
  out["initialized"] = true;
  out["appId"] = appId_;
  return true;
}

bool Adverts::setProbe(std::string_view name, const nlohmann::json& value, std::string& error) {
  // False means the name belongs elsewhere; a malformed value still returns true, with error set.
  if (name != "advert.reward") return false;
  // Two entries with both keys present leave no room for a third key. Each key is checked before
  // it is read, because operator[] on a const object needs the key to exist.
  const bool wellFormed = value.is_object() && value.size() == 2 && value.contains("amount") &&
                          value["amount"].is_number() && std::isfinite(value["amount"].get<double>()) &&
                          value.contains("type") && value["type"].is_string();
  if (!wellFormed) return error = "advert.reward takes {\"amount\": NUMBER, \"type\": TEXT}", true;
  video_->setReward(value["amount"].get<double>(), value["type"].get<std::string>());
  return true;
}

}  // namespace rp
