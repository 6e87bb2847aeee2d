// What the platform contract tests need from the backend under test: the
// machine, an empty scratch folder and an empty registry key. Each backend
// that runs the suite provides MakeContractEnv in its own
// <backend>_contract_env.cpp (the sim natively, the real Win32 backend
// under Wine).
#pragma once

#include <memory>
#include <string>

#include "platform/Platform.h"

struct ContractEnv {
  virtual ~ContractEnv() = default;
  virtual platform::Platform& Machine() = 0;
  // A slashed, empty scratch folder, e.g. "C:\\contract\\".
  virtual std::string Root() = 0;
  // A key under HKEY_CURRENT_USER, existing and empty, e.g.
  // "Software\\ContractTests".
  virtual std::string RegistryBase() = 0;
};

// A fresh environment for one test.
std::unique_ptr<ContractEnv> MakeContractEnv();
