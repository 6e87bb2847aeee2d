// Host names for the Linux build (HostNames.h): UTF-8 through iconv, which
// fails on a character the code page lacks rather than guessing one.
#include <iconv.h>

#include <string>
#include <vector>

#include "pkgtool/HostNames.h"

namespace pkgtool {
namespace {

// iconv_open's failure value.
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);
constexpr std::size_t kConversionFailed = static_cast<std::size_t>(-1);

iconv_t OpenConverter(unsigned codePage) {
  return iconv_open(("CP" + std::to_string(codePage)).c_str(), "UTF-8");
}

}  // namespace

bool IsKnownCodePage(unsigned codePage) {
  const iconv_t converter = OpenConverter(codePage);
  if (converter == kNoConverter) return false;
  iconv_close(converter);
  return true;
}

bool EncodeHostName(const std::string& hostName, unsigned codePage,
                    std::string* encoded) {
  const iconv_t converter = OpenConverter(codePage);
  if (converter == kNoConverter) return false;
  std::string in = hostName;
  // No code page takes more than four bytes for a character that UTF-8
  // holds in one.
  std::vector<char> out(in.size() * 4 + 4);
  char* inAt = in.data();
  std::size_t inLeft = in.size();
  char* outAt = out.data();
  std::size_t outLeft = out.size();
  const bool ok =
      iconv(converter, &inAt, &inLeft, &outAt, &outLeft) != kConversionFailed &&
      iconv(converter, nullptr, nullptr, &outAt, &outLeft) != kConversionFailed;
  iconv_close(converter);
  if (ok) encoded->assign(out.data(), outAt);
  return ok;
}

}  // namespace pkgtool
