// NextPathToken (see PathToken.h): the folder walk of ExtractZipMember
// splits its output path with it.
#include "unzip/PathToken.h"

#include <string_view>

namespace unzip {
namespace {
char* gContinuation = nullptr;
}  // namespace

char* NextPathToken(char* text, char separator,
                    const winrules::CodePage& codePage) {
  if (text != nullptr) gContinuation = text;
  if (gContinuation == nullptr) return nullptr;
  char* component = gContinuation;
  const std::size_t at = codePage.FindFirstOf(std::string_view(component),
                                              std::string_view(&separator, 1));
  if (at != std::string_view::npos) {
    component[at] = '\0';
    gContinuation = component + at + 1;
  } else {
    gContinuation = nullptr;
  }
  return component;
}

}  // namespace unzip
