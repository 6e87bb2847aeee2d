// The version code and its process-wide cache; see WindowsVersion.h.
#include "sysutil/WindowsVersion.h"

#include "winrules/PathText.h"

namespace sysutil {
namespace {

constexpr std::uint32_t kPlatformNt = 2;  // VER_PLATFORM_WIN32_NT
int gVersionCache = -1;                   // -1 until first computed

int NtFamilyCode(const platform::VersionRecord& record) {
  if (record.major >= 6) return record.minor == 1 ? 11 : 10;
  if (record.major == 5) {
    if (record.minor == 0) return 7;
    return record.minor == 2 ? 9 : 8;
  }
  return 6;
}

int Windows95FamilyCode(const platform::VersionRecord& record) {
  // This family keeps major and minor version in the build's high word.
  const std::uint32_t build = record.build & 0xFFFFu;
  if (record.minor < 10) {
    if (winrules::TrimBlanks(record.servicePack) == "C") return 2;
    return build == 1111 ? 1 : 0;
  }
  if (record.minor < 90) return build == 2222 ? 4 : 3;
  return 5;
}

}  // namespace

int VersionCodeFromRecord(const platform::VersionRecord& record) {
  return record.platformId == kPlatformNt ? NtFamilyCode(record)
                                          : Windows95FamilyCode(record);
}

int GetWindowsVersionCode() {
  if (gVersionCache != -1) return gVersionCache;
  platform::VersionRecord record;
  if (!platform::Sys().GetVersionRecord(&record)) return 0;
  gVersionCache = VersionCodeFromRecord(record);
  return gVersionCache;
}

void ResetWindowsVersionCacheForTesting() { gVersionCache = -1; }

}  // namespace sysutil
