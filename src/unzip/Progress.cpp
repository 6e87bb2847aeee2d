// PumpMessages and PollAbortKey (see Progress.h).
#include "unzip/Progress.h"

#include <cstdint>

#include "platform/Platform.h"
#include "unzip/UnzipState.h"

namespace unzip {

void PumpMessages() { platform::Ui().PumpWaitingMessages(); }

void PollAbortKey() {
  TUnzipState& s = UnzipState;
  if (s.CompressedSize == 0) return;
  // Integer arithmetic while bytes x 100 stays within 32 bits; beyond, the
  // quotient is clamped before it becomes an integer again.
  std::int32_t percentage;
  if (s.BytesRead <= 1000000) {
    percentage = s.BytesRead * 100 / s.CompressedSize;
  } else {
    const double exact = static_cast<double>(s.BytesRead) * 100.0 /
                         static_cast<double>(s.CompressedSize);
    percentage = exact > 100.0 ? 100 : static_cast<std::int32_t>(exact);
  }
  if (percentage > 100) percentage = 100;
  const auto current = static_cast<std::uint16_t>(percentage);
  if (current == s.LastPercentage) return;
  s.LastPercentage = current;
  if (s.AbortKey != 0)
    s.AbortFlag =
        (static_cast<std::uint16_t>(platform::Ui().AsyncKeyState(s.AbortKey)) &
         0x8000u) != 0;
}

}  // namespace unzip
