// ShrinkEncode (see ShrinkEncoder.h).
//
// The table maps (prefix code, byte) to a code. A code's string is its
// prefix code's string as the table holds it when the code is used, plus
// its byte. The decoder reads each code one step after the encoder has
// added that step's string, so a partial clear sent after a code frees the
// leaves of the table as it was before that code's string is added; the
// string is then added to the lowest free code, and its prefix may be one
// of the codes just freed. Free codes are reused lowest first.
#include "ShrinkEncoder.h"

#include <algorithm>

#include "BitWriter.h"

namespace ziptest {
namespace {

constexpr std::uint32_t kControlCode = 256;
constexpr std::uint32_t kWiden = 1;
constexpr std::uint32_t kPartialClear = 2;
constexpr std::uint32_t kFirstFreeCode = 257;
constexpr std::uint32_t kMaxCodeSize = 13;
constexpr std::uint32_t kMaxCode = (1u << kMaxCodeSize) - 1;

// (prefix code, byte) to code, for the codes in use: open addressing at a
// load of at most a half, emptied and refilled at each partial clear (the
// only time codes leave it). Keeps the fuzz runs free of a node
// allocation per string.
class TStringTable {
 public:
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

  TStringTable() : keys_(kSlots, kNone), codes_(kSlots, 0) {}

  std::uint32_t Find(std::uint32_t key) const {
    for (std::uint32_t i = Hash(key);; i = (i + 1) & (kSlots - 1)) {
      if (keys_[i] == key) return codes_[i];
      if (keys_[i] == kNone) return kNone;
    }
  }
  void Insert(std::uint32_t key, std::uint32_t code) {
    std::uint32_t i = Hash(key);
    while (keys_[i] != kNone) i = (i + 1) & (kSlots - 1);
    keys_[i] = key;
    codes_[i] = code;
  }
  void Clear() { std::fill(keys_.begin(), keys_.end(), kNone); }

 private:
  static constexpr unsigned kSlotBits = 14;
  static constexpr std::uint32_t kSlots = 1u << kSlotBits;
  static_assert(kSlots >= 2 * (kMaxCode + 1), "a load of at most a half");
  static std::uint32_t Hash(std::uint32_t key) {
    return (key * 2654435761u) >> (32 - kSlotBits);
  }

  std::vector<std::uint32_t> keys_;
  std::vector<std::uint32_t> codes_;
};

class TShrinkEncoder {
 public:
  explicit TShrinkEncoder(const TShrinkChoices& choices)
      : choices_(choices), entries_(kMaxCode + 1) {
    RebuildFreeCodes();
  }

  std::string Encode(const std::string& data) {
    if (data.empty()) return "";
    std::uint32_t current = static_cast<std::uint8_t>(data[0]);
    for (std::size_t i = 1; i < data.size(); ++i) {
      const auto byte = static_cast<std::uint8_t>(data[i]);
      const std::uint32_t found = strings_.Find(Key(current, byte));
      if (found != TStringTable::kNone) {
        current = found;
        continue;
      }
      Send(current);
      RunSchedule();
      AddString(current, byte);
      current = byte;
    }
    Send(current);
    return out_.Bytes();
  }

 private:
  struct TEntry {
    std::uint32_t Prefix = 0;
    std::uint8_t Byte = 0;
    bool InUse = false;
  };

  static std::uint32_t Key(std::uint32_t prefix, std::uint8_t byte) {
    return prefix << 8 | byte;
  }

  void Send(std::uint32_t code) {
    while (code >= (1u << codeSize_)) Widen();
    out_.Put(code, codeSize_);
    ++sent_;
  }

  void Widen() {
    out_.Put(kControlCode, codeSize_).Put(kWiden, codeSize_);
    ++codeSize_;
  }

  void RunSchedule() {
    while (nextWiden_ < choices_.WidenAfter.size() &&
           choices_.WidenAfter[nextWiden_] <= sent_) {
      if (choices_.WidenAfter[nextWiden_++] == sent_ &&
          codeSize_ < kMaxCodeSize)
        Widen();
    }
    while (nextClear_ < choices_.ClearAfter.size() &&
           choices_.ClearAfter[nextClear_] <= sent_) {
      if (choices_.ClearAfter[nextClear_++] == sent_) PartialClear();
    }
  }

  void AddString(std::uint32_t prefix, std::uint8_t byte) {
    if (nextFree_ == freeCodes_.size()) {
      ++codesWhileFull_;
      if (!choices_.FullTableClearDelay.has_value() ||
          codesWhileFull_ <= *choices_.FullTableClearDelay)
        return;
      PartialClear();
      if (nextFree_ == freeCodes_.size()) return;  // nothing was a leaf
    }
    const std::uint32_t code = freeCodes_[nextFree_++];
    entries_[code] = TEntry{prefix, byte, true};
    strings_.Insert(Key(prefix, byte), code);
  }

  // Frees every code in use that no code in use has as its prefix; the free
  // codes, old and new, are then handed out in ascending order.
  void PartialClear() {
    out_.Put(kControlCode, codeSize_).Put(kPartialClear, codeSize_);
    std::vector<bool> isPrefix(kMaxCode + 1, false);
    for (std::uint32_t code = kFirstFreeCode; code <= kMaxCode; ++code)
      if (entries_[code].InUse) isPrefix[entries_[code].Prefix] = true;
    strings_.Clear();
    for (std::uint32_t code = kFirstFreeCode; code <= kMaxCode; ++code) {
      TEntry& e = entries_[code];
      if (!e.InUse) continue;
      if (isPrefix[code])
        strings_.Insert(Key(e.Prefix, e.Byte), code);
      else
        e.InUse = false;
    }
    RebuildFreeCodes();
  }

  void RebuildFreeCodes() {
    freeCodes_.clear();
    for (std::uint32_t code = kFirstFreeCode; code <= kMaxCode; ++code)
      if (!entries_[code].InUse) freeCodes_.push_back(code);
    nextFree_ = 0;
    codesWhileFull_ = 0;
  }

  const TShrinkChoices& choices_;
  std::vector<TEntry> entries_;
  TStringTable strings_;
  std::vector<std::uint32_t> freeCodes_;
  std::size_t nextFree_ = 0;
  std::uint32_t codesWhileFull_ = 0;
  std::uint32_t codeSize_ = 9;
  std::uint32_t sent_ = 0;
  std::size_t nextWiden_ = 0;
  std::size_t nextClear_ = 0;
  BitWriter out_;
};

}  // namespace

std::string ShrinkEncode(const std::string& data,
                         const TShrinkChoices& choices) {
  return TShrinkEncoder(choices).Encode(data);
}

}  // namespace ziptest
