// Fuzz target: the setup script. The input is "setup.ini"; the target
// applies it from the setup program's folder, as the install procedure's
// step 19 does, on a machine whose registry holds nothing else. Checks,
// against a reading of the script made here: every key the registry then
// holds lies on the path of some instruction's key under that
// instruction's root (HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER, the only
// roots a script can name), every value is named by an instruction and is
// the REG_SZ text of one that names it; no key is left open and the script
// file is unchanged.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "FuzzMachine.h"
#include "setup/RegistryScript.h"
#include "winrules/PathText.h"

namespace {

constexpr const char* kSetupProgram = "C:\\Setup\\setup.exe";
constexpr const char* kScript = "C:\\Setup\\setup.ini";

struct TWrite {
  platform::RegKey root;
  std::string key;   // names upper-cased, joined by '\', no empty ones
  std::string name;  // upper-cased
  std::string data;
};

// Key names as the registry takes them: empty names between separators
// vanish, letters compare without case.
std::string NormalKey(const std::string& path) {
  std::string key;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('\\', start);
    if (end == std::string::npos) end = path.size();
    if (end > start)
      key += (key.empty() ? "" : "\\") + path.substr(start, end - start);
    start = end + 1;
  }
  return winrules::UpperAscii(key);
}

// The script read independently of the reader under test: lines end at CR,
// LF or CR LF; an instruction starts with "REG=", five characters of root
// token ("HKCU," for the current user), then key, name and data split at the
// first two commas.
std::vector<TWrite> ExpectedWrites(const std::string& script) {
  std::vector<TWrite> writes;
  std::size_t start = 0;
  while (start < script.size()) {
    std::size_t end = script.find_first_of("\r\n", start);
    if (end == std::string::npos) end = script.size();
    const std::string line = script.substr(start, end - start);
    start = end + (script.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    if (line.compare(0, 4, "REG=") != 0) continue;
    TWrite write;
    write.root = line.compare(4, 5, "HKCU,") == 0 ? platform::kHkeyCurrentUser
                                                  : platform::kHkeyLocalMachine;
    const std::string rest = line.size() > 9 ? line.substr(9) : std::string();
    const std::size_t comma1 = rest.find(',');
    const std::size_t comma2 =
        comma1 == std::string::npos ? comma1 : rest.find(',', comma1 + 1);
    write.key = NormalKey(rest.substr(0, comma1));
    if (comma1 != std::string::npos)
      write.name =
          winrules::UpperAscii(rest.substr(comma1 + 1, comma2 - comma1 - 1));
    if (comma2 != std::string::npos) write.data = rest.substr(comma2 + 1);
    writes.push_back(write);
  }
  return writes;
}

// What the instructions allow, looked up once per value and key: the data
// each (root, key, name) may hold, and every key on an instruction's path.
struct TAllowed {
  std::set<std::tuple<platform::RegKey, std::string, std::string, std::string>>
      values;
  std::set<std::pair<platform::RegKey, std::string>> keys;
};

TAllowed AllowedBy(const std::vector<TWrite>& writes) {
  TAllowed allowed;
  for (const TWrite& write : writes) {
    allowed.values.emplace(write.root, write.key, write.name, write.data);
    for (std::size_t end = write.key.find('\\'); end != std::string::npos;
         end = write.key.find('\\', end + 1))
      allowed.keys.emplace(write.root, write.key.substr(0, end));
    allowed.keys.emplace(write.root, write.key);
  }
  return allowed;
}

void CheckRegistry(const sim::SimRegistry& registry, const TAllowed& allowed) {
  for (const sim::SimRegistry::KeyListing& listed : registry.AllKeys()) {
    const std::string key = NormalKey(listed.path);
    if (!listed.path.empty() && allowed.keys.count({listed.root, key}) == 0)
      fuzz::Fail("a key was made that no instruction names");
    for (const auto& [name, value] : listed.values) {
      const bool text = value.type == platform::kRegSz &&
                        !value.bytes.empty() && value.bytes.back() == '\0';
      if (!text || allowed.values.count(
                       {listed.root, key, winrules::UpperAscii(name),
                        value.bytes.substr(0, value.bytes.size() - 1)}) == 0)
        fuzz::Fail(
            "a value was written that no instruction names, or with other "
            "data");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string script(reinterpret_cast<const char*>(data), size);
  fuzz::TFuzzMachine fuzzMachine;
  sim::SimMachine& machine = fuzzMachine.machine;
  machine.Sys().SetModuleFileName(kSetupProgram);
  machine.Files().PutFile(kScript, script);

  setup::ApplyRegistryScript();

  CheckRegistry(machine.Reg(), AllowedBy(ExpectedWrites(script)));
  if (machine.Reg().OpenKeyCount() != 0)
    fuzz::Fail("a registry key was left open");
  fuzzMachine.RequireNothingOpen();
  if (machine.Files().FileContent(kScript) != script)
    fuzz::Fail("the script file changed");
  return 0;
}
