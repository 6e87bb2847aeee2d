// The Windows release as a small integer, computed once per process. Used by
// both programs to choose how to start programs (below 10: older than
// Vista), and by SpecialFolders and Shortcuts (below 6: Windows 95 family).
#pragma once

#include "platform/Platform.h"

namespace sysutil {

// Version codes: 0 Windows 95, 1 95 OSR2, 2 95 OSR 2.5, 3 98, 4 98 SE,
// 5 Me, 6 NT 3.x/4.0, 7 2000, 8 XP, 9 Server 2003 / XP x64, 10 Vista and any
// later release whose minor version isn't 1, 11 Windows 7 / Server 2008 R2.
int VersionCodeFromRecord(const platform::VersionRecord& record);

// The cached code; asks the platform on the first call. 0 (not cached) when
// the version record can't be read.
int GetWindowsVersionCode();

// Forgets the cached code so that a test can present another release.
void ResetWindowsVersionCacheForTesting();

}  // namespace sysutil
