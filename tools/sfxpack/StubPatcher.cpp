// Field patching of the stub image; see StubPatcher.h.
#include "StubPatcher.h"

#include <algorithm>
#include <cstdio>

#include "PackError.h"
#include "stub/FieldLayout.h"

namespace sfxpack {
namespace {

struct TField {
  const char* name;
  std::string defaultText;
  std::size_t width;
  std::string value;
  char padding;
};

void WriteField(TBytes* image, std::size_t offset, const TField& field) {
  if (field.value.size() > field.width) {
    throw EPackError("the " + std::string(field.name) + " \"" + field.value +
                     "\" is wider than its " + std::to_string(field.width) +
                     " characters");
  }
  std::string text = field.value;
  text.resize(field.width, field.padding);
  // The NUL behind the field stays as it is.
  std::copy(text.begin(), text.end(), image->begin() + offset);
}

// The offset of the only occurrence of pattern in image; throws EPackError
// naming the field when there is none or more than one.
std::size_t FindFieldOnce(const TBytes& image, const std::string& pattern,
                          const std::string& fieldName) {
  std::size_t found = image.size();
  int count = 0;
  auto from = image.begin();
  for (;;) {
    const auto at =
        std::search(from, image.end(), pattern.begin(), pattern.end());
    if (at == image.end()) break;
    if (++count == 1) found = static_cast<std::size_t>(at - image.begin());
    from = at + 1;
  }
  if (count != 1) {
    throw EPackError("the " + fieldName + "'s default content is found " +
                     std::to_string(count) +
                     " times in the stub, where exactly once is needed "
                     "(not a bare stub?)");
  }
  return found;
}

}  // namespace

std::string ArchivePositionText(std::uint64_t stubSize) {
  if (stubSize + 1 >
      static_cast<std::uint64_t>(stub::kLargestArchivePosition)) {
    throw EPackError("the stub has " + std::to_string(stubSize) +
                     " bytes; its archive position must fit six digits, so "
                     "the stub must stay below 999,999 bytes");
  }
  char digits[8];
  std::snprintf(digits, sizeof digits, "%06llu",
                static_cast<unsigned long long>(stubSize + 1));
  return digits;
}

TPacked PackStub(const TPackRequest& request) {
  const std::string position = ArchivePositionText(request.stub.size());
  const TField fields[] = {
      {"archive position field", stub::DefaultArchivePositionText(),
       stub::kArchivePositionWidth, position, '0'},
      {"program field", stub::DefaultSetupProgramText(),
       stub::kSetupProgramWidth, request.program, ' '},
      {"install folder field", stub::DefaultInstallFolderText(),
       stub::kInstallFolderWidth, request.folder, ' '},
  };
  // Find all three before changing anything, so that one field's new text
  // can never be mistaken for another's default.
  std::size_t offsets[3];
  for (int i = 0; i < 3; ++i) {
    offsets[i] = FindFieldOnce(request.stub, fields[i].defaultText + '\0',
                               fields[i].name);
  }
  TPacked packed;
  packed.image = request.stub;
  for (int i = 0; i < 3; ++i) WriteField(&packed.image, offsets[i], fields[i]);
  packed.image.insert(packed.image.end(), request.archive.begin(),
                      request.archive.end());
  packed.positionOffset = offsets[0];
  packed.programOffset = offsets[1];
  packed.folderOffset = offsets[2];
  return packed;
}

void CheckArchivePlacement(const TBytes& packed, std::size_t positionOffset,
                           const TBytes& archive) {
  const std::string digits(
      packed.begin() + positionOffset,
      packed.begin() + positionOffset + stub::kArchivePositionWidth);
  const std::size_t start = std::stoul(digits) - 1;
  if (start + archive.size() != packed.size() ||
      !std::equal(archive.begin(), archive.end(), packed.begin() + start)) {
    throw EPackError("the archive does not lie at the recorded position " +
                     digits);
  }
}

}  // namespace sfxpack
