// The directory of a package: its entries in file order. The directory owns
// its entries.
//
// Callers: TvokPak, ExtractPackage and the package tool.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "pak/PakDirectoryItem.h"
#include "pak/PakStream.h"

namespace pak {

class TvokPakDirectory {
 public:
  TvokPakDirectory() = default;
  ~TvokPakDirectory() { Clear(); }
  TvokPakDirectory(const TvokPakDirectory&) = delete;
  TvokPakDirectory& operator=(const TvokPakDirectory&) = delete;

  std::uint32_t Count() const {
    return static_cast<std::uint32_t>(items_.size());
  }
  // The entry at a 0-based index. An index outside 0..Count-1 is the
  // caller's mistake: std::out_of_range, which ends the programs (they are
  // built without exceptions).
  const TvokPakDirectoryItem& Items(std::uint32_t index) const {
    return *items_.at(index);
  }

  // Reads count entries one after another from the current position and
  // appends them, as many as the directory holds (Add). A stream failure
  // stops the reading there.
  TPakError ReadFrom(TStream& stream, std::uint16_t count);
  // Writes every entry in list order at the current position.
  TPakError WriteTo(TStream& stream) const;

  // For package builders: appends an entry. A directory holds at most
  // kMaxItems entries, the most its 16-bit counter reaches; one more is
  // refused: false, and the directory stays as it was.
  [[nodiscard]] bool Add(std::unique_ptr<TvokPakDirectoryItem> item);

  // Frees every entry, the last first.
  void Clear();

 private:
  std::vector<std::unique_ptr<TvokPakDirectoryItem>> items_;
};

}  // namespace pak
