// The journal's registry service: every call goes to the inner platform's,
// and each change that succeeds leaves the step that undoes it. Each handle
// opened through it is known by name (root and path), so that the steps
// can reach their keys later; writing through a handle it does not know is
// refused with kErrInvalidHandle, since it could not be undone.
// DeleteKey is forwarded and records nothing: installations never delete
// keys, and a deleted key's values and subkeys would have to be read first.
// Callers: TJournalPlatform, which owns it; through it, every module.
#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Platform.h"
#include "platform/journal/JournalRecord.h"
#include "platform/journal/KeyNames.h"
#include "platform/journal/RegistrySteps.h"

namespace platform::journal {

class TJournalRegistry : public Registry {
 public:
  TJournalRegistry(Registry& inner, System& system, TJournalRecord& record);

  WinError OpenKey(RegKey base, const std::string& subKey, std::uint32_t access,
                   RegKey* key) override;
  WinError CreateKey(RegKey base, const std::string& subKey,
                     std::uint32_t access, RegKey* key) override;
  WinError QueryValue(RegKey key, const std::string& name, std::uint32_t* type,
                      void* data, std::uint32_t* size) override;
  WinError SetValue(RegKey key, const std::string& name, std::uint32_t type,
                    const void* data, std::uint32_t size) override;
  WinError DeleteValue(RegKey key, const std::string& name) override;
  WinError EnumKey(RegKey key, std::uint32_t index, std::string* name) override;
  WinError QueryInfoKey(RegKey key, RegKeyInfo* info) override;
  WinError DeleteKey(RegKey base, const std::string& subKey) override;
  WinError CloseKey(RegKey key) override;

  // A new record begins: every value needs a step of its own again.
  void ForgetKept();

 private:
  // The name of a root or of a handle opened through the journal.
  bool Named(RegKey key, TKeyName* name) const;
  // The path of the first key on the way to key that does not exist ("" when
  // all do), or the error that kept the way from being read.
  WinError TopmostMissing(const TKeyName& key, std::string* missing);
  bool Exists(const TKeyName& key);
  WinError ReadValue(const TKeyName& key, const std::string& name,
                     TRegValue* value);
  using ValueKey = std::tuple<RegKey, std::string, std::string>;
  ValueKey KeyOfValue(const TKeyName& key, const std::string& name) const;
  // Whether an earlier step restores the value already: its own, or the
  // removal of a key the record made above it.
  bool Kept(const ValueKey& value) const;
  // Before SetValue and DeleteValue: the value's step, unless it is kept
  // already (*step stays empty then), and the value's key for keptValues_.
  WinError PrepareValueStep(RegKey handle, const std::string& name,
                            std::unique_ptr<TValueStep>* step, ValueKey* value);
  // SetValue and DeleteValue: change makes the inner call, and its success
  // records the step and keeps the value.
  template <typename Change>
  WinError ChangeValue(RegKey handle, const std::string& name, Change change);

  Registry& inner_;
  System& system_;
  TJournalRecord& record_;
  std::map<RegKey, TKeyName> handles_;
  std::vector<TKeyName> madeKeys_;
  std::set<ValueKey> keptValues_;  // upper-cased paths and names
};

}  // namespace platform::journal
