// Host names for the Windows build (HostNames.h): names come in the
// system's ANSI code page and go through UTF-16 into the package's, without
// best-fit substitutes, so that a character the code page lacks is refused
// rather than replaced.
#include <windows.h>

#include <string>

#include "pkgtool/HostNames.h"

namespace pkgtool {

bool IsKnownCodePage(unsigned codePage) {
  return IsValidCodePage(codePage) != 0;
}

bool EncodeHostName(const std::string& hostName, unsigned codePage,
                    std::string* encoded) {
  if (hostName.empty()) {
    encoded->clear();
    return true;
  }
  const int inLength = static_cast<int>(hostName.size());
  const int wideLength = MultiByteToWideChar(
      CP_ACP, MB_ERR_INVALID_CHARS, hostName.data(), inLength, nullptr, 0);
  if (wideLength <= 0) return false;
  std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
  MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, hostName.data(), inLength,
                      wide.data(), wideLength);
  BOOL usedDefault = FALSE;
  const int outLength =
      WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide.data(),
                          wideLength, nullptr, 0, nullptr, &usedDefault);
  if (outLength <= 0 || usedDefault) return false;
  encoded->assign(static_cast<std::size_t>(outLength), '\0');
  WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength,
                      encoded->data(), outLength, nullptr, &usedDefault);
  return !usedDefault;
}

}  // namespace pkgtool
