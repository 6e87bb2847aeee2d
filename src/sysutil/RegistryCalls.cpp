// One-call registry operations; see RegistryCalls.h.
#include "sysutil/RegistryCalls.h"

#include "sysutil/InstallLog.h"

namespace sysutil {

// A key that can't be opened counts as no problem, so the default reaches the caller as an
// ordinary result. Once the key is open, the default plays no part and ReadStringValue alone
// decides the text and the problem.
TRegProblem ReadRegStringValue(platform::RegKey root, const std::string& key,
                               const std::string& name,
                               const std::string& defaultText,
                               std::string* text) {
  TExRegistry registry;
  if (!registry.OpenKeyToRead(root, key)) {
    *text = defaultText;
    // ReadRegString throws for anything but kNone, so returning a problem here would turn a
    // missing key into an exception there.
    return TRegProblem::kNone;
  }
  return registry.ReadStringValue(name, text);
}

bool WriteLocalMachineString(const std::string& key, const std::string& name,
                             const std::string& text) {
  return WriteRegString(platform::kHkeyLocalMachine, key, name, text);
}

namespace {

// "HKLM\SOFTWARE\X" for a root and a key path (with or without its
// leading backslash), as the log names keys.
std::string RegKeyName(platform::RegKey root, const std::string& key) {
  // Both prefixes end in a backslash, so a leading one in the key is dropped; otherwise
  // kAppSettingsKey would be logged with two in a row.
  return std::string(root == platform::kHkeyCurrentUser ? "HKCU\\" : "HKLM\\") +
         (!key.empty() && key[0] == '\\' ? key.substr(1) : key);
}

// Writes one value through the registry object and logs what became of it.
template <typename Write>
bool WriteLogged(platform::RegKey root, const std::string& key,
                 const std::string& name, const std::string& shown,
                 Write write) {
  TExRegistry registry;
  registry.SetRootKey(root);
  // The && keeps write from running unless the key is open. Passing true makes OpenKey create a
  // missing key, which the reads in this file don't ask for.
  const bool written =
      registry.OpenKey(key, true) && write(registry) == TRegProblem::kNone;
  const std::string value =
      "registry value " + RegKeyName(root, key) + " : " + name;
  // The error comes from the same object that tried the open and the write, so it must be read
  // before registry goes out of scope.
  if (written)
    Log(value + " = " + shown);
  else
    LogError("could not write " + value, registry.LastError());
  return written;
}

}  // namespace

bool WriteRegString(platform::RegKey root, const std::string& key,
                    const std::string& name, const std::string& text) {
  // The quotes are for the log only; they make an empty text or trailing blanks visible there. The
  // lambda writes the bare text.
  return WriteLogged(root, key, name, "\"" + text + "\"",
                     [&](TExRegistry& registry) {
                       return registry.WriteStringValue(name, text);
                     });
}

bool WriteRegDword(platform::RegKey root, const std::string& key,
                   const std::string& name, std::uint32_t value) {
  // Logged in decimal without quotes, so the number 16 reads differently from the string "16".
  // Capturing by reference is sound because WriteLogged runs the lambda before it returns.
  return WriteLogged(root, key, name, std::to_string(value),
                     [&](TExRegistry& registry) {
                       return registry.WriteDwordValue(name, value);
                     });
}

bool DeleteRegKey(platform::RegKey root, const std::string& key) {
  TExRegistry registry;
  registry.SetRootKey(root);
  const std::string named = "registry key " + RegKeyName(root, key);
  if (registry.DeleteKey(key)) {
    Log(named + " deleted");
    return true;
  }
  // Not deleted: fine when there was no such key.
  if (!RegKeyExists(root, key)) return true;
  // RegKeyExists works through an object of its own, so LastError here still belongs to the failed
  // delete and not to the check after it.
  LogError("could not delete " + named, registry.LastError());
  return false;
}

bool RegKeyExists(platform::RegKey root, const std::string& key) {
  TExRegistry reader;
  return reader.OpenKeyToRead(root, key);
}

bool RegValueExists(platform::RegKey root, const std::string& key,
                    const std::string& name) {
  TExRegistry reader;
  // Zero passes, so a value that exists but holds no data counts as present; only a negative size
  // means there is none. The size is asked for only once the key is open.
  return reader.OpenKeyToRead(root, key) && reader.GetDataSize(name) >= 0;
}

}  // namespace sysutil
