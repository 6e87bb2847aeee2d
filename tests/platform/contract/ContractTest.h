// The fixture of the platform contract tests: a fresh ContractEnv installed
// as the process-wide platform, the current directory restored afterwards,
// and small helpers that go through the platform calls only.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "ContractEnv.h"

class ContractTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The scratch folder + name.
  std::string At(const std::string& name) const { return root_ + name; }

  // Creates or replaces the file with the content.
  platform::WinError PutFile(const std::string& path,
                             const std::string& content);
  // The whole file, or the error that stopped the reading.
  platform::WinError ReadAll(const std::string& path, std::string* content);
  // Every name FindFirst/FindNext give for the pattern, sorted; the error
  // of FindFirst when it fails.
  platform::WinError FindNames(const std::string& pattern,
                               std::vector<std::string>* names);

  std::unique_ptr<ContractEnv> env_;
  std::string root_;
  std::string registryBase_;

 private:
  std::string savedDirectory_;
};
