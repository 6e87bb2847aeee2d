// The journal's registry service (see JournalRegistry.h).
#include "platform/journal/JournalRegistry.h"

#include <memory>

#include "platform/journal/JournalPaths.h"
#include "winrules/PathText.h"

namespace platform::journal {

// Records how to reverse registry writes before passing them on. OpenKey and CreateKey give each
// handle a root and path; SetValue and DeleteValue look that name up, read the old value through a
// handle of their own, and add a step once the inner call succeeds. A value gets one step per
// record, and none below a key the record made. Those marks must be cleared whenever the record is
// emptied, which is what ForgetKept is for.
TJournalRegistry::TJournalRegistry(Registry& inner, System& system,
                                   TJournalRecord& record)
    : inner_(inner), system_(system), record_(record) {}

bool TJournalRegistry::Named(RegKey key, TKeyName* name) const {
  // These two roots are used without being opened, so they are never in handles_; their path is
  // empty.
  if (key == kHkeyLocalMachine || key == kHkeyCurrentUser) {
    *name = TKeyName{key, ""};
    return true;
  }
  const auto it = handles_.find(key);
  if (it == handles_.end()) return false;
  *name = it->second;
  return true;
}

bool TJournalRegistry::Exists(const TKeyName& key) {
  RegKey handle = 0;
  // Any error counts as absent here, a refused access too; TopmostMissing then walks the path to
  // learn which error it was.
  if (inner_.OpenKey(key.root, key.path, kKeyRead, &handle) != kErrSuccess)
    return false;
  inner_.CloseKey(handle);
  return true;
}

WinError TJournalRegistry::TopmostMissing(const TKeyName& key,
                                          std::string* missing) {
  missing->clear();
  // Most keys an installation creates are there already.
  if (Exists(key)) return kErrSuccess;
  const winrules::CodePage& codePage = system_.AnsiCodePage();
  // Tries ever longer prefixes. For "Software\Acme\App" with only "Software" present, end is 8 and
  // that key opens; from becomes 9, end 13, and "Software\Acme" is reported missing. On the last
  // name end is npos, so substr takes the whole path.
  for (std::size_t from = 0;;) {
    const std::size_t end = codePage.FindFirstOf(key.path, "\\", from);
    const std::string path = key.path.substr(0, end);
    RegKey handle = 0;
    const WinError error = inner_.OpenKey(key.root, path, kKeyRead, &handle);
    if (error == kErrFileNotFound) {
      *missing = path;
      return kErrSuccess;
    }
    // Any other error stops CreateKey before it changes the registry, since what to remove later
    // would be unknown.
    if (error != kErrSuccess) return error;
    inner_.CloseKey(handle);
    if (end == std::string::npos) return kErrSuccess;
    from = end + 1;
  }
}

WinError TJournalRegistry::ReadValue(const TKeyName& key,
                                     const std::string& name,
                                     TRegValue* value) {
  RegKey handle = 0;
  WinError error = inner_.OpenKey(key.root, key.path, kKeyRead, &handle);
  if (error != kErrSuccess) return error;
  std::uint32_t size = 0;
  error = inner_.QueryValue(handle, name, &value->type, nullptr, &size);
  value->exists = error == kErrSuccess;
  // A missing value is a valid old state: exists stays false and the step still gets made.
  if (error == kErrFileNotFound) error = kErrSuccess;
  // An empty value skips the loop, as there are no bytes to fetch. If 10 bytes have grown to 14,
  // the query fails with kErrMoreData and sets size to 14, and the next pass has room.
  value->bytes.assign(size, '\0');
  // The value may grow between the two calls.
  while (value->exists && size > 0 &&
         (error = inner_.QueryValue(handle, name, &value->type,
                                    &value->bytes[0], &size)) == kErrMoreData)
    value->bytes.assign(size, '\0');
  // The value may also have shrunk, so the buffer is cut to the size last reported.
  if (error == kErrSuccess) value->bytes.resize(size);
  inner_.CloseKey(handle);
  return error;
}

TJournalRegistry::ValueKey TJournalRegistry::KeyOfValue(
    const TKeyName& key, const std::string& name) const {
  const winrules::CodePage& codePage = system_.AnsiCodePage();
  // Registry names ignore case, so two spellings of one value must give the same key.
  return ValueKey(key.root, winrules::UpperAscii(key.path, codePage),
                  winrules::UpperAscii(name, codePage));
}

bool TJournalRegistry::Kept(const ValueKey& value) const {
  if (keptValues_.count(value) != 0) return true;
  const winrules::CodePage& codePage = system_.AnsiCodePage();
  const std::string& path = std::get<1>(value);
  // Undoing a made key removes everything below it, so a value there needs no step. A made
  // "Software\Acme" covers values in "SOFTWARE\ACME\APP" but not in "SOFTWARE\ACMETOOLS".
  for (const TKeyName& made : madeKeys_) {
    if (made.root == std::get<0>(value) &&
        IsAtOrBelow(path, winrules::UpperAscii(made.path, codePage), codePage))
      return true;
  }
  return false;
}

WinError TJournalRegistry::PrepareValueStep(RegKey handle,
                                            const std::string& name,
                                            std::unique_ptr<TValueStep>* step,
                                            ValueKey* value) {
  TKeyName key;
  if (!Named(handle, &key)) return kErrInvalidHandle;
  *value = KeyOfValue(key, name);
  // Success with an empty step lets the change go ahead unrecorded. The first step holds the value
  // from before the record began, and a later one would only hold a value in between.
  if (Kept(*value)) return kErrSuccess;
  TRegValue old;
  const WinError error = ReadValue(key, name, &old);
  if (error == kErrSuccess)
    *step = std::make_unique<TValueStep>(inner_, key, name, old);
  return error;
}

template <typename Change>
WinError TJournalRegistry::ChangeValue(RegKey handle, const std::string& name,
                                       Change change) {
  std::unique_ptr<TValueStep> step;
  ValueKey value;
  // The old value has to be read before change runs, because afterwards it is gone.
  WinError error = PrepareValueStep(handle, name, &step, &value);
  if (error != kErrSuccess) return error;
  error = change();
  // When the change fails the step is dropped and the value stays unmarked, so the next attempt
  // reads it afresh.
  if (error == kErrSuccess && step) {
    record_.Add(std::move(step));
    keptValues_.insert(std::move(value));
  }
  return error;
}

// --- Changes --------------------------------------------------------------------

WinError TJournalRegistry::CreateKey(RegKey base, const std::string& subKey,
                                     std::uint32_t access, RegKey* key) {
  TKeyName baseName;
  if (!Named(base, &baseName)) return kErrInvalidHandle;
  const TKeyName name = KeyBelow(baseName, subKey, system_.AnsiCodePage());
  std::string missing;
  // Must run before the creation, after which nothing on the path would be missing.
  WinError error = TopmostMissing(name, &missing);
  if (error != kErrSuccess) return error;
  error = inner_.CreateKey(base, subKey, access, key);
  // Checked on failure too: a creation that failed half-way leaves the
  // keys it made.
  const TKeyName made{name.root, missing};
  // One step covers the whole chain: if "Software\Acme" and "App" below it are both new, removing
  // the first takes the second with it.
  if (!missing.empty() && Exists(made)) {
    record_.Add(std::make_unique<TKeyMadeStep>(inner_, made));
    madeKeys_.push_back(made);
  }
  // Assigned rather than inserted, so that a reused handle number takes its new name.
  if (error == kErrSuccess) handles_[*key] = name;
  return error;
}

WinError TJournalRegistry::SetValue(RegKey key, const std::string& name,
                                    std::uint32_t type, const void* data,
                                    std::uint32_t size) {
  return ChangeValue(
      key, name, [&] { return inner_.SetValue(key, name, type, data, size); });
}

WinError TJournalRegistry::DeleteValue(RegKey key, const std::string& name) {
  return ChangeValue(key, name, [&] { return inner_.DeleteValue(key, name); });
}

// Names in handles_ are left alone, so keys still open after a Commit or Undo can be written
// through as before.
void TJournalRegistry::ForgetKept() {
  madeKeys_.clear();
  keptValues_.clear();
}

// --- Handles -------------------------------------------------------------------

WinError TJournalRegistry::OpenKey(RegKey base, const std::string& subKey,
                                   std::uint32_t access, RegKey* key) {
  const WinError error = inner_.OpenKey(base, subKey, access, key);
  TKeyName baseName;
  // Below a base the journal can't name, the key still opens and can be read, but it gets no name
  // and writes through it are refused.
  if (error == kErrSuccess && Named(base, &baseName))
    handles_[*key] = KeyBelow(baseName, subKey, system_.AnsiCodePage());
  return error;
}

WinError TJournalRegistry::CloseKey(RegKey key) {
  const WinError error = inner_.CloseKey(key);
  // The system may hand the same number out again, and a stale name would send a step to the wrong
  // key. A close that fails keeps the name.
  if (error == kErrSuccess) handles_.erase(key);
  return error;
}

// --- Forwarded as they are --------------------------------------------------------

WinError TJournalRegistry::QueryValue(RegKey key, const std::string& name,
                                      std::uint32_t* type, void* data,
                                      std::uint32_t* size) {
  return inner_.QueryValue(key, name, type, data, size);
}

WinError TJournalRegistry::EnumKey(RegKey key, std::uint32_t index,
                                   std::string* name) {
  return inner_.EnumKey(key, index, name);
}

WinError TJournalRegistry::QueryInfoKey(RegKey key, RegKeyInfo* info) {
  return inner_.QueryInfoKey(key, info);
}

WinError TJournalRegistry::DeleteKey(RegKey base, const std::string& subKey) {
  return inner_.DeleteKey(base, subKey);
}

}  // namespace platform::journal
