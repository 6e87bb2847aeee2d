// Set-up and helpers of the stub's behaviour tests; see StubFixture.h.
#include "StubFixture.h"

#include "ZipFolderWriter.h"
#include "stub/StubMain.h"

namespace stubtest {

std::string FakeImage(std::size_t size) {
  std::string image = "MZ";
  image.resize(size, 'i');
  return image.substr(0, size);
}

std::string ZipOf(
    const std::vector<std::pair<std::string, std::string>>& members) {
  std::vector<sfxpack::TZipInput> inputs;
  for (const auto& [name, content] : members) {
    sfxpack::TZipInput input;
    input.name = name;
    input.data.assign(content.begin(), content.end());
    input.dosDateTime = sfxpack::DosDateTimeOf(1700000000);
    inputs.push_back(std::move(input));
  }
  const auto bytes = sfxpack::WriteZipArchive(inputs);
  return std::string(bytes.begin(), bytes.end());
}

void StubTest::SetUp() {
  SimTest::SetUp();
  files().PutFolder("C:\\WINDOWS\\TEMP");
  reg().PutString(platform::kHkeyCurrentUser, "Environment", "TEMP",
                  "C:\\WINDOWS\\TEMP");
  UseFields("000001", "SETUP.EXE", "");
}

void StubTest::UseFields(const std::string& position,
                         const std::string& program,
                         const std::string& folder) {
  fields_ = {position, program, folder};
  stub::OverrideStubFields(&fields_);
}

std::string StubTest::PackedStub(const std::string& image,
                                 const std::string& archive) {
  std::string position = std::to_string(image.size() + 1);
  position.insert(0, 6 - position.size(), '0');
  fields_.archivePosition = position;
  stub::OverrideStubFields(&fields_);
  return image + archive;
}

int StubTest::Run(const std::string& self, const std::string& arguments) {
  sys().SetModuleFileName(self);
  sys().SetCommandLine("\"" + self + "\" " + arguments);
  return stub::RunStub();
}

std::vector<std::string> StubTest::BoxTexts() {
  std::vector<std::string> texts;
  for (const auto& box : ui().MessageBoxes()) texts.push_back(box.text);
  return texts;
}

}  // namespace stubtest
