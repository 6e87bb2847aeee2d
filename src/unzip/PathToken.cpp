// NextPathToken (see PathToken.h): the folder walk of ExtractZipMember
// splits its output path with it.
#include "unzip/PathToken.h"

#include <cstring>

namespace unzip {
namespace {
char* gContinuation = nullptr;
}  // namespace

char* NextPathToken(char* text, char separator) {
  if (text != nullptr) gContinuation = text;
  if (gContinuation == nullptr) return nullptr;
  char* component = gContinuation;
  char* found = std::strchr(component, separator);
  if (found != nullptr) {
    *found = '\0';
    gContinuation = found + 1;
  } else {
    gContinuation = nullptr;
  }
  return component;
}

}  // namespace unzip
