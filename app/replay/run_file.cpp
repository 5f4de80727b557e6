/*
 * Packs a RunFile into a compact byte string and unpacks it again. Writer and Reader supply
 * matching encodings for numbers, floats and text, and the functions above them fix the order of
 * the fields; nothing in the bytes names a field, so both sides must change together. decodeRun
 * checks the opening mark, the format and the checksum before it parses the rest. A failed read
 * returns false up the chain, and the Reader keeps the first reason.
 */
#include "app/replay/run_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/core/fnv_hash.h"
#include "engine/core/whole_file.h"

namespace rp {
namespace {

constexpr char kMagic[] = "RPRUN";
// The array also holds a closing zero, which is not part of the file, so the size is given apart.
constexpr size_t kMagicSize = 5;
// Far more than any level needs: a count above these is a damaged file, not a long race.
constexpr uint64_t kMostFrames = 60ull * 60 * 60 * 4;
constexpr uint64_t kMostEvents = 4096;
constexpr uint64_t kMostText = 1 << 16;
constexpr uint64_t kMostValues = 4096;
constexpr uint64_t kMostSamples = kMostFrames;
// A ghost sampled more sparsely than this would cut corners through the banks.
constexpr float kMostGhostInterval = 10;
constexpr double kHeadingSteps = 100;  // per degree
// Far beyond any course: a place further out is not a boat's, and is kept at this distance.
constexpr double kFarthestPlace = 1e9;

enum FrameFlag : uint8_t { kNewDt = 1, kFocusChange = 2, kFocused = 4, kAllFlags = 7 };
// The width of kAllFlags: 7 fills three bits. A further flag would need both raised, and would
// move the event count in the header.
constexpr int kFlagBits = 3;
enum ValueFlag : uint8_t { kHasNumber = 1, kHasText = 2 };

// Takes a count so that decodeRun can hash everything except the stored checksum at the end.
uint64_t fnv(const std::string& bytes, size_t count) { return fnvAdd(kFnvOffset, bytes.data(), count); }

class Writer {
 public:
  void byte(uint8_t b) { out.push_back(char(b)); }
  // Seven bits a byte, lowest first, with the top bit set while more bytes follow: 300 becomes
  // 0xAC 0x02. Values under 128 take one byte.
  void varint(uint64_t v) {
    for (; v >= 0x80; v >>= 7) byte(uint8_t(v | 0x80));
    byte(uint8_t(v));
  }
  // Folds the sign into the lowest bit, so that small negative numbers stay short too: 0, -1, 1,
  // -2 become 0, 1, 2, 3.
  void signedInt(int64_t v) { varint((uint64_t(v) << 1) ^ uint64_t(v >> 63)); }
  // Lowest byte first by shifting, so the file does not depend on the machine's byte order.
  void fixed(uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) byte(uint8_t(v >> (8 * i)));
  }
  // Floats keep their exact bits: a replay must see the same numbers.
  void real(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    fixed(bits, 4);
  }
  void real(double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    fixed(bits, 8);
  }
  void text(const std::string& s) {
    varint(s.size());
    out += s;
  }
  std::string out;
};

class Reader {
 public:
  // `end` is where the readable part stops, which for a run is before the checksum. The bytes are
  // held by reference and must outlive the Reader.
  explicit Reader(const std::string& bytes, size_t end) : in_(bytes), end_(end) {}
  bool byte(uint8_t& b) {
    if (at_ >= end_) return fail("it ends too early");
    b = uint8_t(in_[at_++]);
    return true;
  }
  // `most` is the largest value allowed, itself included. The shift runs from 0 to 63 in sevens,
  // so a number takes at most ten bytes.
  bool varint(uint64_t& v, uint64_t most) {
    v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      uint8_t b;
      if (!byte(b)) return false;
      v |= uint64_t(b & 0x7f) << shift;
      if (!(b & 0x80)) return v <= most || fail("a count is out of range");
    }
    return fail("a number runs on too long");
  }
  bool signedInt(int64_t& v) {
    uint64_t u;
    if (!varint(u, UINT64_MAX)) return false;
    // Undoes the fold of Writer::signedInt: 3 gives 1 with all bits flipped, which is -2.
    v = int64_t(u >> 1) ^ -int64_t(u & 1);
    return true;
  }
  bool fixed(uint64_t& v, int bytes) {
    v = 0;
    for (int i = 0; i < bytes; ++i) {
      uint8_t b;
      if (!byte(b)) return false;
      v |= uint64_t(b) << (8 * i);
    }
    return true;
  }
  bool real(float& f) {
    uint64_t bits;
    if (!fixed(bits, 4)) return false;
    uint32_t narrow = uint32_t(bits);
    std::memcpy(&f, &narrow, sizeof f);
    return true;
  }
  bool real(double& d) {
    uint64_t bits;
    if (!fixed(bits, 8)) return false;
    std::memcpy(&d, &bits, sizeof d);
    return true;
  }
  bool text(std::string& s) {
    uint64_t n;
    if (!varint(n, kMostText)) return false;
    // Compared with what is left rather than by adding n to at_, so that a huge length cannot wrap
    // round.
    if (n > end_ - at_) return fail("it ends too early");
    s.assign(in_, at_, size_t(n));
    at_ += size_t(n);
    return true;
  }
  // Has no bounds check: the caller must know that n bytes are there, or the subtraction in text()
  // would wrap.
  void skip(size_t n) { at_ += n; }
  bool done() const { return at_ == end_; }
  // Returns false so that callers can write `return fail(...)`. A later failure does not replace
  // the first reason, which is the one nearest the cause.
  bool fail(const std::string& why) {
    if (error.empty()) error = why;
    return false;
  }
  std::string error;

 private:
  const std::string& in_;
  size_t end_;
  size_t at_ = 0;
};

using Kind = Input::Event::Kind;

// Presses land on the same few places again and again (the centres of the HUD's buttons), so
// each place is written once and then named by its number in order of appearance.
static_assert(sizeof(Vec2) == sizeof(uint64_t), "a place is two floats");

// Both sides number places in the order they first appear, so the table itself is not stored.
// Places A, B, A are written as 0 A, 1 B, 0. One object must serve all the frames of a run, in
// order.
class Places {
 public:
  void write(Writer& w, Vec2 p) {
    // The raw bits are the key, so 0 and -0 count as two places and each comes back exactly.
    uint64_t bits;
    std::memcpy(&bits, &p, sizeof bits);
    // The size before insertion is the next free number; for a known place emplace changes nothing
    // and gives the old number.
    auto [at, added] = numbers_.emplace(bits, numbers_.size());
    w.varint(at->second);
    if (!added) return;
    w.real(p.x);
    w.real(p.y);
  }
  bool read(Reader& r, Vec2& p) {
    uint64_t i;
    // A number equal to the size is allowed: it announces a new place, whose coordinates follow.
    if (!r.varint(i, seen_.size())) return false;
    if (i < seen_.size()) return p = seen_[size_t(i)], true;
    if (!r.real(p.x) || !r.real(p.y)) return false;
    seen_.push_back(p);
    return true;
  }

 private:
  std::unordered_map<uint64_t, uint64_t> numbers_;  // a place's bits to its number, writing
  std::vector<Vec2> seen_;                          // the places by number, reading
};

// Stores just the fields each kind needs. What can be derived, such as a pad button's key or
// whether a touch is down, is left for readEvent to work out.
void writeEvent(Writer& w, Places& places, const Input::Event& e) {
  w.byte(uint8_t(e.kind));
  switch (e.kind) {
    case Kind::Key:
      w.varint(uint64_t(e.key));
      w.byte(e.down);
      return;
    case Kind::Pad:
    case Kind::Button:
      w.varint(uint64_t(e.index));
      w.byte(e.down);
      return;
    case Kind::MouseMove:
      return places.write(w, e.position);
    case Kind::TouchDown:
    case Kind::TouchMove:
    case Kind::TouchUp:
      w.signedInt(e.index);
      return places.write(w, e.position);
    case Kind::ReleaseAll:
      return;
  }
}

bool readEvent(Reader& r, Places& places, Input::Event& e) {
  uint8_t kind, down = 0;
  uint64_t n = 0;
  int64_t finger = 0;
  if (!r.byte(kind)) return false;
  // The byte may name no known kind; the default case below turns that away.
  e = Input::Event{Kind(kind)};
  switch (e.kind) {
    case Kind::Key:
      // The bound keeps the number within the key range before it is cast to Key.
      if (!r.varint(n, kKeyCount - 1) || !r.byte(down)) return false;
      e.key = Key(n);
      break;
    case Kind::Pad:
      if (!r.varint(n, kPadButtonCount - 1) || !r.byte(down)) return false;
      e.index = int(n);
      // The file holds the button's index alone, so the key is looked up again here.
      e.key = keyForPadButton(PadButton(n));
      break;
    case Kind::Button:
      if (!r.varint(n, kMouseButtonCount - 1) || !r.byte(down)) return false;
      e.index = int(n);
      break;
    case Kind::MouseMove:
      return places.read(r, e.position);
    case Kind::TouchDown:
    case Kind::TouchMove:
    case Kind::TouchUp:
      // If signedInt itself failed, its reason is already set and this message is dropped.
      if (!r.signedInt(finger) || finger < INT32_MIN || finger > INT32_MAX) return r.fail("a finger id is out of range");
      e.index = int(finger);
      e.down = e.kind != Kind::TouchUp;
      return places.read(r, e.position);
    case Kind::ReleaseAll:
      return true;
    default:
      return r.fail("an input event of unknown kind " + std::to_string(kind));
  }
  e.down = down != 0;
  return true;
}

// Layout: the frame count, then for each frame that says something the quiet frames before it and
// its content, then the quiet frames at the end. A changed frame, three quiet ones, an event frame
// and two quiet ones give 7, 0, frame, 3, frame, 2.
void writeFrames(Writer& w, const std::vector<RunFrame>& frames) {
  // A quiet frame (no events, no focus change, the same time as the one before) costs nothing
  // but the count of quiet frames ahead of the next one that says something.
  w.varint(frames.size());
  Places places;
  float dt = 0;
  uint64_t quiet = 0;
  for (const RunFrame& f : frames) {
    // Compared bit by bit, so that a frame counts as quiet only if the reader would rebuild
    // exactly the same time. Both sides start from a time of 0.
    const bool newDt = std::memcmp(&f.dt, &dt, sizeof dt) != 0;
    if (!newDt && !f.focus && f.events.empty()) {
      ++quiet;
      continue;
    }
    w.varint(quiet);
    quiet = 0;
    // One number says how many events follow and what else changed.
    const uint64_t flags = (newDt ? kNewDt : 0) | (f.focus ? kFocusChange : 0) |
                           (f.focus.value_or(false) ? kFocused : 0);
    // The count sits above the three flag bits: two events and a new time give 2 * 8 + 1 = 17.
    w.varint(f.events.size() << kFlagBits | flags);
    if (newDt) w.real(f.dt);
    dt = f.dt;
    for (const Input::Event& e : f.events) writeEvent(w, places, e);
  }
  // Written even when it is 0, since the reader expects a quiet count before it can see that the
  // frames are complete.
  w.varint(quiet);
}

bool readFrames(Reader& r, std::vector<RunFrame>& frames) {
  uint64_t count, quiet;
  if (!r.varint(count, kMostFrames)) return false;
  Places places;
  float dt = 0;
  while (true) {
    // The limit is the number of frames still owed, so a quiet count cannot overshoot the total.
    // Each turn of the loop returns or adds a frame, so it ends.
    if (!r.varint(quiet, count - frames.size())) return false;
    // Quiet frames take the last time read. With a count of 0 nothing is added and the next line
    // returns.
    frames.resize(frames.size() + size_t(quiet), RunFrame{dt, std::nullopt, {}});
    if (frames.size() == count) return true;
    RunFrame f;
    uint64_t header;
    if (!r.varint(header, (kMostEvents << kFlagBits) | kAllFlags)) return false;
    if ((header & kNewDt) && !r.real(dt)) return false;
    f.dt = dt;
    // kFocused has a meaning only together with kFocusChange; without the latter, focus stays
    // empty.
    if (header & kFocusChange) f.focus = (header & kFocused) != 0;
    f.events.resize(size_t(header >> kFlagBits));
    for (Input::Event& e : f.events)
      if (!readEvent(r, places, e)) return false;
    frames.push_back(std::move(f));
  }
}

// The overload of real() follows the field's type, so the double `time` takes eight bytes.
// Changing a field's type changes the format.
void writeOutcome(Writer& w, const RunOutcome& o) {
  w.text(o.result);
  w.real(o.time);
  w.signedInt(o.score);
  w.signedInt(o.place);
  w.signedInt(o.hits);
  w.real(o.position.x);
  w.real(o.position.y);
  w.real(o.position.z);
}

// Checks the range before narrowing, so that a 64-bit number in the file is refused rather than
// cut down to an int.
bool readInt(Reader& r, int& out) {
  int64_t v;
  if (!r.signedInt(v)) return false;
  if (v < INT32_MIN || v > INT32_MAX) return r.fail("a number is out of range");
  out = int(v);
  return true;
}

bool readOutcome(Reader& r, RunOutcome& o) {
  return r.text(o.result) && r.real(o.time) && readInt(r, o.score) && readInt(r, o.place) &&
         readInt(r, o.hits) && r.real(o.position.x) && r.real(o.position.y) &&
         r.real(o.position.z);
}

// A value may carry a number, a text or both, number first; the flags byte says which follow.
bool readValue(Reader& r, StoredValue& v) {
  uint8_t flags;
  int number = 0;
  if (!r.text(v.key) || !r.byte(flags)) return false;
  if (flags & kHasNumber) {
    if (!readInt(r, number)) return false;
    v.number = number;
  }
  if (flags & kHasText) {
    v.text.emplace();
    if (!r.text(*v.text)) return false;
  }
  return true;
}

void writeCarried(Writer& w, const Time::Carried& t) {
  w.real(t.clock);
  w.real(t.realClock);
  w.real(t.accumulator);
  w.varint(t.frame);
  w.real(t.timeScale);
}

bool readCarried(Reader& r, Time::Carried& t) {
  return r.real(t.clock) && r.real(t.realClock) && r.real(t.accumulator) &&
         r.varint(t.frame, UINT64_MAX) && r.real(t.timeScale);
}

// Each sample is written as its change from the one before, in whole centimetres and hundredths
// of a degree, so a boat under way costs a few bytes a sample and no error adds up.
int64_t steps(double value, double perUnit) {
  // llround has no usable result for NaN, infinity or values beyond its range, hence this test and
  // the clamp before it.
  if (!std::isfinite(value)) return 0;
  return std::llround(std::clamp(value, -kFarthestPlace, kFarthestPlace) * perUnit);
}

constexpr int kSampleParts = 4;  // x, y, z, heading

void sampleSteps(const GhostSample& s, int64_t (&out)[kSampleParts]) {
  const double perUnit = 1.0 / double(kGhostPlaceStep);
  out[0] = steps(s.position.x, perUnit);
  out[1] = steps(s.position.y, perUnit);
  out[2] = steps(s.position.z, perUnit);
  out[3] = steps(s.heading, kHeadingSteps);
}

// Each place is rounded on its own and the rounded steps are then subtracted, so rounding errors
// do not pile up. An x of 1.234 and then 1.251 becomes steps 123 and 125, written as 123 and 2.
// The first sample is a change from zero.
void writeGhost(Writer& w, const RunFile& run) {
  w.real(run.ghostInterval);
  w.varint(run.ghost.size());
  int64_t last[kSampleParts] = {};
  for (const GhostSample& s : run.ghost) {
    int64_t now[kSampleParts];
    sampleSteps(s, now);
    for (int i = 0; i < kSampleParts; ++i) w.signedInt(now[i] - last[i]);
    std::copy(now, now + kSampleParts, last);
  }
}

bool readGhost(Reader& r, RunFile& run) {
  uint64_t count;
  if (!r.real(run.ghostInterval) || !r.varint(count, kMostSamples)) return false;
  // Put as a negated range so that NaN, which fails both comparisons, is refused as well.
  if (!(run.ghostInterval > 0 && run.ghostInterval <= kMostGhostInterval))
    return r.fail("the ghost's sampling interval is out of range");
  int64_t last[kSampleParts] = {};
  for (uint64_t n = 0; n < count; ++n) {
    // By reference: `last` keeps the running totals from one sample to the next, and the sample
    // below is built from them.
    for (int64_t& part : last) {
      int64_t change;
      if (!r.signedInt(change)) return false;
      part = int64_t(uint64_t(part) + uint64_t(change));  // wraps rather than overflows
      if (std::abs(double(part)) > kFarthestPlace * kHeadingSteps)
        return r.fail("a ghost sample is out of range");
    }
    GhostSample s;
    s.position =
        Vec3(float(double(last[0]) * kGhostPlaceStep), float(double(last[1]) * kGhostPlaceStep),
             float(double(last[2]) * kGhostPlaceStep));
    s.heading = float(double(last[3]) / kHeadingSteps);
    // The path grows as samples are read, so a false count runs out of bytes before it claims much
    // memory.
    run.ghost.push_back(s);
  }
  return true;
}

}  // namespace

// The order of the writes is the file format. A change here needs a new format number and a
// matching branch in decodeRun.
std::string encodeRun(const RunFile& run) {
  Writer w;
  w.out.append(kMagic, kMagicSize);
  // Writes the current format whatever run.format says, so a run read from format 1 is saved as
  // format 2, with zero clocks and an empty ghost unless they were filled since.
  w.varint(kRunFormat);
  w.text(run.version);
  w.text(run.level);
  w.fixed(run.contentHash, 8);
  w.varint(run.seed);
  w.varint(run.draws);
  w.varint(run.store.size());
  for (const StoredValue& v : run.store) {
    w.text(v.key);
    w.byte((v.number ? kHasNumber : 0) | (v.text ? kHasText : 0));
    if (v.number) w.signedInt(*v.number);
    if (v.text) w.text(*v.text);
  }
  w.byte(run.screen.has_value());
  if (run.screen) {
    w.real(run.screen->x);
    w.real(run.screen->y);
  }
  writeCarried(w, run.time);
  writeOutcome(w, run.outcome);
  writeFrames(w, run.frames);
  writeGhost(w, run);
  // The hash is taken before its own eight bytes are appended, so it covers everything ahead of
  // them.
  w.fixed(fnv(w.out, w.out.size()), 8);
  return w.out;
}

bool decodeRun(const std::string& bytes, RunFile& out, std::string& error) {
  // Clears whatever the caller passed in. After a failure `out` may hold the fields read so far,
  // so use it only when this returns true.
  out = RunFile{};
  if (bytes.size() < kMagicSize || bytes.compare(0, kMagicSize, kMagic) != 0)
    return error = "it is not a recorded run", false;
  constexpr size_t kChecksum = 8;
  if (bytes.size() < kMagicSize + kChecksum) return error = "it ends too early", false;
  const size_t body = bytes.size() - kChecksum;
  uint64_t stored = 0;
  for (size_t i = 0; i < kChecksum; ++i) stored |= uint64_t(uint8_t(bytes[body + i])) << (8 * i);
  Reader r(bytes, body);
  uint64_t format = 0, seed = 0, values = 0;
  r.skip(kMagicSize);
  if (!r.varint(format, UINT32_MAX)) return error = r.error, false;
  // Tested before the checksum, so that a file in an unsupported format is reported as that and
  // not as damaged.
  if (format < kOldestRunFormat || format > kRunFormat)
    return error = "it is in run format " + std::to_string(format) + "; this build reads formats " +
                   std::to_string(kOldestRunFormat) + " to " + std::to_string(kRunFormat),
           false;
  out.format = int(format);
  const bool hasGhost = format >= 2;
  if (stored != fnv(bytes, body)) return error = "it is damaged (its checksum does not match)", false;
  bool ok = r.text(out.version) && r.text(out.level) && r.fixed(out.contentHash, 8) &&
            r.varint(seed, UINT32_MAX) && r.varint(out.draws, UINT64_MAX) &&
            r.varint(values, kMostValues);
  out.seed = uint32_t(seed);
  if (ok) out.store.resize(size_t(values));
  for (size_t i = 0; ok && i < out.store.size(); ++i) ok = readValue(r, out.store[i]);
  uint8_t hasScreen = 0;
  // Once `ok` is false the && stops further reads, so r.error still names the first problem.
  ok = ok && r.byte(hasScreen);
  if (ok && hasScreen) {
    out.screen.emplace();
    ok = r.real(out.screen->x) && r.real(out.screen->y);
  }
  if (hasGhost) ok = ok && readCarried(r, out.time);
  ok = ok && readOutcome(r, out.outcome) && readFrames(r, out.frames);
  if (hasGhost) ok = ok && readGhost(r, out);
  // The fields must use up the body exactly; bytes left over mean that writer and reader disagree
  // about the layout.
  if (ok && !r.done()) ok = r.fail("it has bytes after its last frame");
  if (!ok) error = "it is damaged (" + r.error + ")";
  return ok;
}

bool loadRun(const std::string& path, RunFile& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return error = "cannot read the run " + path, false;
  std::ostringstream bytes;
  // An empty file leaves the string empty, and decodeRun then refuses it as no recorded run.
  bytes << in.rdbuf();
  if (decodeRun(bytes.str(), out, error)) return true;
  error = "the run " + path + " cannot be played: " + error;
  return false;
}

bool saveRun(const std::string& path, const RunFile& run, std::string& error) {
  return writeWholeFile(path, encodeRun(run), error);
}

}  // namespace rp
