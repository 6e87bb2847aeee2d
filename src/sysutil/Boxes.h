// How a run meets its user: interactive (the programs as they always were),
// passive (windows show the progress, nothing asks or waits), or quiet (no
// window and no box at all). Every message box of both programs goes
// through ShowBox: logged with its answer, and in a passive or quiet run
// not shown at all but answered as that run's switches say.
//
// Process-wide. Callers: the programs' start-up sets the style; the setup
// program, the stub and the ZIP engine show their boxes here.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Platform.h"

namespace sysutil {

enum class TRunStyle { kInteractive, kPassive, kQuiet };

void SetRunStyle(TRunStyle style);
TRunStyle RunStyle();
// Passive or quiet: nothing may ask or wait for input.
bool IsUnattended();

// MessageBoxA with the owner, text, caption and type, and the answer logged;
// unattended, the box is not shown and unattendedAnswer is its answer.
int ShowBox(platform::WindowHandle owner, const std::string& text,
            const std::string& caption, std::uint32_t type,
            int unattendedAnswer);

}  // namespace sysutil
