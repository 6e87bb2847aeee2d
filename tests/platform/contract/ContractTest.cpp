// The contract tests' fixture and helpers (see ContractTest.h).
#include "ContractTest.h"

#include <algorithm>

using platform::WinError;

void ContractTest::SetUp() {
  env_ = MakeContractEnv();
  platform::Install(&env_->Machine());
  root_ = env_->Root();
  registryBase_ = env_->RegistryBase();
  savedDirectory_ = platform::Files().CurrentDirectory();
}

void ContractTest::TearDown() {
  platform::Files().ChangeDirectory(savedDirectory_);
  platform::Install(nullptr);
  env_.reset();
}

WinError ContractTest::PutFile(const std::string& path,
                               const std::string& content) {
  platform::FileHandle file = platform::kInvalidFile;
  WinError error =
      platform::Files().Open(path, platform::kAccessWrite, platform::kShareNone,
                             platform::Disposition::kCreateAlways, &file);
  if (error != platform::kErrSuccess) return error;
  std::uint32_t done = 0;
  error = platform::Files().Write(
      file, content.data(), static_cast<std::uint32_t>(content.size()), &done);
  platform::Files().Close(file);
  return error;
}

WinError ContractTest::ReadAll(const std::string& path, std::string* content) {
  platform::FileHandle file = platform::kInvalidFile;
  WinError error =
      platform::Files().Open(path, platform::kAccessRead, platform::kShareRead,
                             platform::Disposition::kOpenExisting, &file);
  if (error != platform::kErrSuccess) return error;
  content->clear();
  char buffer[256];
  std::uint32_t done = 0;
  while ((error = platform::Files().Read(file, buffer, sizeof buffer, &done)) ==
             platform::kErrSuccess &&
         done > 0) {
    content->append(buffer, done);
  }
  platform::Files().Close(file);
  return error;
}

WinError ContractTest::FindNames(const std::string& pattern,
                                 std::vector<std::string>* names) {
  names->clear();
  platform::FindHandle find = platform::kInvalidFind;
  platform::FindData data;
  WinError error = platform::Files().FindFirst(pattern, &find, &data);
  if (error != platform::kErrSuccess) return error;
  do {
    names->push_back(data.name);
  } while ((error = platform::Files().FindNext(find, &data)) ==
           platform::kErrSuccess);
  platform::Files().FindClose(find);
  std::sort(names->begin(), names->end());
  return error == platform::kErrNoMoreFiles ? platform::kErrSuccess : error;
}
