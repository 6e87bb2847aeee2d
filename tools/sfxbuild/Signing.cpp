// Signing with osslsigncode (Signing.h). Header offsets from the PE format:
// e_lfanew at 0x3C; behind "PE\0\0" the 20-byte file header, then the
// optional header, whose magic (0x10B PE32, 0x20B PE32+) decides where its
// data directories begin; CheckSum at optional header + 64; the security
// directory is data directory 4, whose offset is a file offset.
#include "Signing.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "FileBytes.h"
#include "PackError.h"
#include "winrules/LittleEndian.h"

extern char** environ;

namespace sfxbuild {
namespace {

using sfxpack::EPackError;
using sfxpack::TBytes;

// The offsets are computed from values in the file itself, so the four bytes are checked against
// its end before they are read.
std::uint32_t U32At(const TBytes& bytes, std::size_t at) {
  if (at + 4 > bytes.size()) throw EPackError("the PE header is cut short");
  return winrules::ReadLe32(bytes.data() + at);
}

struct THeaderFields {
  std::size_t checksum;           // file offset of CheckSum
  std::size_t securityDirectory;  // file offset of data directory 4
};

// With e_lfanew 0x80 the optional header starts at 0x98 and CheckSum lies at 0xD8. The security
// directory is then at 0x118 for PE32 and at 0x128 for PE32+.
THeaderFields LocateHeaderFields(const TBytes& image) {
  const std::size_t pe = U32At(image, 0x3C);
  if (U32At(image, pe) != 0x00004550) throw EPackError("no PE header");
  const std::size_t optional = pe + 4 + 20;
  // The magic is two bytes wide; the mask drops the two that follow it.
  const std::uint32_t magic = U32At(image, optional) & 0xFFFF;
  if (magic != 0x10B && magic != 0x20B)
    throw EPackError("an unknown optional header");
  // A directory entry takes 8 bytes, an offset and a size, so entry 4 begins 32 bytes into the
  // table.
  const std::size_t directories = optional + (magic == 0x10B ? 96 : 112);
  return {optional + 64, directories + 4 * 8};
}

}  // namespace

// Starts the program directly, without a shell, so paths with blanks or quotes need no escaping.
// Returns once it has ended.
void SignInstaller(const std::string& input, const std::string& output,
                   const TSigningKey& key) {
  const std::string log = output + ".log";
  sfxpack::TTempFile logFile(log);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Must follow the opening of the log: standard error becomes a copy of what standard output is
  // at this point. The other way round it would go to the tool's own standard output.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  std::vector<std::string> arguments = {
      "osslsigncode", "sign",   "-certs", key.certificate, "-key", key.key,
      "-h",           "sha256", "-in",    input,           "-out", output};
  std::vector<char*> argv;
  // argv holds pointers into these strings, so arguments must not change or go away before the
  // spawn. The list ends with a null pointer, as the call requires.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  // Searches PATH for the program and returns an error number instead of setting errno.
  const int spawned =
      posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    throw EPackError(
        "cannot start osslsigncode (Debian package osslsigncode) to sign");
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by a signal has no exit status and counts as a failure as well.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::ifstream in(log);
    // The extra parentheses keep this from being parsed as the declaration of a function.
    std::string said((std::istreambuf_iterator<char>(in)),
                     std::istreambuf_iterator<char>());
    while (!said.empty() && said.back() == '\n') said.pop_back();
    throw EPackError("osslsigncode could not sign with " + key.certificate +
                     " and " + key.key + ":\n" + said);
  }
}

// Builds the file that signing should have given, up to the certificate table, and compares it
// with the real one.
std::size_t CheckSignaturePlacement(const TBytes& unsignedImage,
                                    const TBytes& signedImage) {
  // Located in the unsigned image and used for both. If signing had moved the header, the
  // comparison at the end would fail.
  const THeaderFields fields = LocateHeaderFields(unsignedImage);
  const std::size_t tableOffset = U32At(signedImage, fields.securityDirectory);
  const std::size_t tableSize =
      U32At(signedImage, fields.securityDirectory + 4);
  // For an unsigned file of 1003 bytes the table may start at 1008; with 2000 bytes of table the
  // signed file must be 3008 long, and 2005 is returned. A file left unsigned has offset 0 and is
  // refused.
  if (tableOffset < unsignedImage.size() || tableOffset % 8 != 0 ||
      tableOffset + tableSize != signedImage.size()) {
    throw EPackError("the certificate table does not follow the archive");
  }
  TBytes expected = unsignedImage;
  // Fills the gap up to the table with zeros, so padding with other bytes counts as a change.
  expected.resize(tableOffset, 0);
  // The two fields that signing may change are copied over, which takes them out of the
  // comparison.
  for (std::size_t i = 0; i < 4; ++i)
    expected[fields.checksum + i] = signedImage[fields.checksum + i];
  for (std::size_t i = 0; i < 8; ++i) {
    expected[fields.securityDirectory + i] =
        signedImage[fields.securityDirectory + i];
  }
  // This form of std::equal does not check the second range's length; the size test above ensures
  // that signedImage reaches at least to tableOffset.
  if (!std::equal(expected.begin(), expected.end(), signedImage.begin()))
    throw EPackError("signing changed bytes in front of the certificate table");
  return signedImage.size() - unsignedImage.size();
}

}  // namespace sfxbuild
