// Fuzz target: the stub's three fields and the carving of its payload. The
// input holds the fields as the image does (6, 128 and 128 bytes, each cut
// at its first NUL) followed by the stub's file, image and archive. The
// target reads the fields, carves the payload out of the file and runs the
// "123" mode, which extracts that payload and starts the program field.
// Checks: the position field is a number exactly when it is all digits;
// the program name has no blanks at its ends and loses only the marks; the
// carved "uztemp.zip" holds the file's bytes from the position on, or the
// carving raised the stub's run error and made nothing; the stub file stays
// as it was; the mode ends with code 0, or 1 after its error box; nothing
// is left open.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzMachine.h"
#include "stub/CarvePayload.h"
#include "stub/FieldLayout.h"
#include "stub/ParseSetupField.h"
#include "stub/StubFields.h"
#include "stub/StubMain.h"
#include "stub/StubRunError.h"

namespace {

constexpr const char* kStubFolder = "C:\\Stub\\";
constexpr const char* kStubPath = "C:\\Stub\\sarnel.exe";
constexpr const char* kPayloadPath = "C:\\Stub\\uztemp.zip";

// The next width bytes of the input as the stub reads a field: up to the
// first NUL.
std::string TakeField(const std::string& input, std::size_t* at,
                      std::size_t width) {
  const std::string raw = input.substr(std::min(*at, input.size()), width);
  *at += width;
  return raw.substr(0, raw.find('\0'));
}

void CheckPosition(const std::string& field) {
  const bool digits = !field.empty() && field.find_first_not_of("0123456789") ==
                                            std::string::npos;
  long position = 0;
  if (stub::ArchivePosition(&position)) {
    if (digits) fuzz::Fail("a decimal position field was refused");
  } else if (!digits || position != std::stol(field)) {
    fuzz::Fail("position field misread");
  }
}

void CheckProgramName(const std::string& field) {
  const std::string name = stub::ParseSetupField(field);
  if (!name.empty() && (static_cast<unsigned char>(name.front()) <= ' ' ||
                        static_cast<unsigned char>(name.back()) <= ' '))
    fuzz::Fail("program name keeps a blank at an end");
  // The marks go, nothing else: the name is found in the field's rest.
  std::string rest = field.substr(
      field.find('|') == std::string::npos ? 0 : field.find('|') + 1);
  const std::size_t star = rest.find('*');
  if (star != std::string::npos) rest.erase(star, 1);
  if (rest.find(name) == std::string::npos)
    fuzz::Fail("program name is not taken from the field");
  if (stub::StartsWithoutAsking(field) !=
      (field.find('*') != std::string::npos))
    fuzz::Fail("the '*' mark misread");
}

void CheckCarving(sim::SimFiles& files, const std::string& image,
                  const std::string& position) {
  const bool digits =
      !position.empty() &&
      position.find_first_not_of("0123456789") == std::string::npos;
  if (stub::CarvePayload(kStubFolder, kStubPath)) {
    if (digits) fuzz::Fail("carving failed on a readable stub");
    if (files.FileExists(kPayloadPath))
      fuzz::Fail("a refused carving made the payload file");
    return;
  }
  if (!digits) fuzz::Fail("carving took a position field that is no number");
  const std::size_t skip =
      std::stoul(position) > 0 ? std::stoul(position) - 1 : 0;
  if (files.FileContent(kPayloadPath) !=
      image.substr(std::min(skip, image.size())))
    fuzz::Fail(
        "the carved payload is not the file's bytes from the position on");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::size_t at = 0;
  stub::TStubFields fields;
  fields.archivePosition = TakeField(input, &at, stub::kArchivePositionWidth);
  fields.setupProgram = TakeField(input, &at, stub::kSetupProgramWidth);
  fields.installFolder = TakeField(input, &at, stub::kInstallFolderWidth);
  const std::string image = input.substr(std::min(at, input.size()));

  fuzz::TFuzzMachine fuzzMachine;
  sim::SimMachine& machine = fuzzMachine.machine;
  machine.Sys().SetWindowsDirectory("C:\\WINDOWS");
  machine.Sys().SetSystemDirectory("C:\\WINDOWS\\system32");
  machine.MakeStandardFolders();
  machine.Files().PutFile(kStubPath, image);
  stub::OverrideStubFields(&fields);

  CheckPosition(fields.archivePosition);
  CheckProgramName(fields.setupProgram);
  CheckCarving(machine.Files(), image, fields.archivePosition);

  machine.Sys().SetModuleFileName(kStubPath);
  machine.Sys().SetCommandLine(std::string("\"") + kStubPath + "\" 123");
  const int exitCode = stub::RunStub();
  const auto& boxes = machine.Ui().MessageBoxes();
  if (exitCode != 0 &&
      (exitCode != 1 || boxes.empty() || boxes.back().caption != "Error"))
    fuzz::Fail("the stub ended with an unknown code or without its error box");
  stub::OverrideStubFields(nullptr);

  fuzzMachine.RequireNothingOpen();
  if (machine.Files().FileContent(kStubPath) != image)
    fuzz::Fail("the stub file changed");
  return 0;
}
