// The stub's argument list; see CommandArguments.h.
#include "stub/CommandArguments.h"

#include "platform/Platform.h"
#include "sysutil/CommandLine.h"

namespace stub {

TStubArguments::TStubArguments() {
  arguments_.push_back(platform::Sys().ModuleFileName());
  for (auto& argument :
       sysutil::SplitCommandArguments(platform::Sys().CommandLine())) {
    arguments_.push_back(std::move(argument));
  }
}

const std::string& TStubArguments::operator[](std::size_t index) const {
  static const std::string kMissing;
  return index < arguments_.size() ? arguments_[index] : kMissing;
}

std::vector<std::string> TStubArguments::From(std::size_t index) const {
  if (index >= arguments_.size()) return {};
  return std::vector<std::string>(
      arguments_.begin() + static_cast<std::ptrdiff_t>(index),
      arguments_.end());
}

}  // namespace stub
