// Behaviour of the file service that every backend must share with Windows:
// attributes, share modes, create dispositions, reading and writing, copy,
// searching, folders, the current directory and the path forms the
// programs pass. Run natively on the sim and under Wine on the Win32
// backend.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "ContractTest.h"
#include "winrules/PathComponents.h"
#include "winrules/PathText.h"

using platform::Disposition;
using platform::FileHandle;
using platform::WinError;

namespace {

platform::FileSystem& Fs() { return platform::Files(); }

class FilesContract : public ContractTest {
 protected:
  FileHandle OpenOk(const std::string& path, std::uint32_t access,
                    std::uint32_t share, Disposition disposition) {
    FileHandle file = platform::kInvalidFile;
    EXPECT_EQ(Fs().Open(path, access, share, disposition, &file),
              platform::kErrSuccess)
        << path;
    return file;
  }
  WinError OpenError(const std::string& path, std::uint32_t access,
                     std::uint32_t share, Disposition disposition) {
    FileHandle file = platform::kInvalidFile;
    const WinError error = Fs().Open(path, access, share, disposition, &file);
    if (error == platform::kErrSuccess) Fs().Close(file);
    return error;
  }
};

TEST_F(FilesContract, AttributesOfFilesFoldersAndMissingPaths) {
  ASSERT_EQ(PutFile(At("f.txt"), "x"), platform::kErrSuccess);
  ASSERT_EQ(Fs().MakeDirectory(At("sub")), platform::kErrSuccess);

  const std::uint32_t file = Fs().GetAttributes(At("f.txt"));
  ASSERT_NE(file, platform::kInvalidAttributes);
  EXPECT_EQ(file & (platform::kAttrDirectory | platform::kAttrReadOnly), 0u);
  EXPECT_NE(Fs().GetAttributes(At("sub")) & platform::kAttrDirectory, 0u);
  EXPECT_NE(Fs().GetAttributes(At("sub\\")) & platform::kAttrDirectory, 0u);

  ASSERT_EQ(Fs().SetAttributes(At("f.txt"), platform::kAttrReadOnly),
            platform::kErrSuccess);
  EXPECT_NE(Fs().GetAttributes(At("f.txt")) & platform::kAttrReadOnly, 0u);
  ASSERT_EQ(Fs().SetAttributes(At("f.txt"), platform::kAttrNormal),
            platform::kErrSuccess);
  EXPECT_EQ(Fs().GetAttributes(At("f.txt")) & platform::kAttrReadOnly, 0u);

  struct Case {
    std::string path;
    WinError error;
  } cases[] = {
      {At("missing.txt"), platform::kErrFileNotFound},
      {At("missing\\f.txt"), platform::kErrPathNotFound},
      {At("f.txt\\inner.txt"), platform::kErrPathNotFound},  // a file as folder
  };
  for (const Case& c : cases) {
    WinError error = platform::kErrSuccess;
    EXPECT_EQ(Fs().GetAttributes(c.path, &error), platform::kInvalidAttributes)
        << c.path;
    EXPECT_EQ(error, c.error) << c.path;
    EXPECT_EQ(Fs().SetAttributes(c.path, platform::kAttrNormal), c.error)
        << c.path;
  }
}

TEST_F(FilesContract, ReadOnlyFileCannotBeDeletedUntilCleared) {
  ASSERT_EQ(PutFile(At("ro.txt"), "keep"), platform::kErrSuccess);
  ASSERT_EQ(Fs().SetAttributes(At("ro.txt"), platform::kAttrReadOnly),
            platform::kErrSuccess);
  EXPECT_EQ(Fs().RemoveFile(At("ro.txt")), platform::kErrAccessDenied);
  std::string content;
  EXPECT_EQ(ReadAll(At("ro.txt"), &content), platform::kErrSuccess);
  EXPECT_EQ(content, "keep");

  ASSERT_EQ(Fs().SetAttributes(At("ro.txt"), platform::kAttrArchive),
            platform::kErrSuccess);
  EXPECT_EQ(Fs().RemoveFile(At("ro.txt")), platform::kErrSuccess);
  EXPECT_EQ(Fs().GetAttributes(At("ro.txt")), platform::kInvalidAttributes);
}

TEST_F(FilesContract, ShareModesDecideSecondOpens) {
  using platform::kAccessRead;
  using platform::kAccessWrite;
  const std::string path = At("shared.txt");
  ASSERT_EQ(PutFile(path, "data"), platform::kErrSuccess);
  const auto kOpen = Disposition::kOpenExisting;

  // Held for reading, sharing reading only.
  FileHandle held = OpenOk(path, kAccessRead, platform::kShareRead, kOpen);
  EXPECT_EQ(OpenError(path, kAccessRead, platform::kShareRead, kOpen),
            platform::kErrSuccess);
  EXPECT_EQ(OpenError(path, kAccessWrite, platform::kShareRead, kOpen),
            platform::kErrSharingViolation);
  // A second reader must allow the first one's reading.
  EXPECT_EQ(OpenError(path, kAccessRead, platform::kShareNone, kOpen),
            platform::kErrSharingViolation);
  EXPECT_EQ(Fs().RemoveFile(path), platform::kErrSharingViolation);
  EXPECT_EQ(Fs().CopyFileTo(At("other.txt"), path, false),
            platform::kErrFileNotFound);
  ASSERT_EQ(PutFile(At("other.txt"), "x"), platform::kErrSuccess);
  EXPECT_EQ(Fs().CopyFileTo(At("other.txt"), path, false),
            platform::kErrSharingViolation);
  EXPECT_EQ(Fs().CopyFileTo(path, At("copy.txt"), false),
            platform::kErrSuccess);
  EXPECT_EQ(Fs().Close(held), platform::kErrSuccess);

  // Held exclusively: every other open fails until it is closed.
  held = OpenOk(path, kAccessRead, platform::kShareNone, kOpen);
  EXPECT_EQ(OpenError(path, kAccessRead,
                      platform::kShareRead | platform::kShareWrite, kOpen),
            platform::kErrSharingViolation);
  EXPECT_EQ(Fs().CopyFileTo(path, At("copy2.txt"), false),
            platform::kErrSharingViolation);
  EXPECT_EQ(Fs().Close(held), platform::kErrSuccess);
  EXPECT_EQ(OpenError(path, kAccessWrite, platform::kShareNone, kOpen),
            platform::kErrSuccess);
  EXPECT_EQ(Fs().RemoveFile(path), platform::kErrSuccess);
}

TEST_F(FilesContract, CreateDispositions) {
  struct Case {
    const char* name;
    Disposition disposition;
    bool exists;
    WinError error;
    const char* contentAfter;  // nullptr: the file must not exist
  } cases[] = {
      {"CreateNew on existing", Disposition::kCreateNew, true,
       platform::kErrFileExists, "old"},
      {"CreateNew on missing", Disposition::kCreateNew, false,
       platform::kErrSuccess, ""},
      {"CreateAlways on existing", Disposition::kCreateAlways, true,
       platform::kErrSuccess, ""},
      {"CreateAlways on missing", Disposition::kCreateAlways, false,
       platform::kErrSuccess, ""},
      {"OpenExisting on existing", Disposition::kOpenExisting, true,
       platform::kErrSuccess, "old"},
      {"OpenExisting on missing", Disposition::kOpenExisting, false,
       platform::kErrFileNotFound, nullptr},
      {"OpenAlways on existing", Disposition::kOpenAlways, true,
       platform::kErrSuccess, "old"},
      {"OpenAlways on missing", Disposition::kOpenAlways, false,
       platform::kErrSuccess, ""},
      {"TruncateExisting on existing", Disposition::kTruncateExisting, true,
       platform::kErrSuccess, ""},
      {"TruncateExisting on missing", Disposition::kTruncateExisting, false,
       platform::kErrFileNotFound, nullptr},
  };
  for (const Case& c : cases) {
    const std::string path = At("disp.txt");
    Fs().RemoveFile(path);
    if (c.exists) {
      ASSERT_EQ(PutFile(path, "old"), platform::kErrSuccess);
    }
    EXPECT_EQ(OpenError(path, platform::kAccessRead | platform::kAccessWrite,
                        platform::kShareNone, c.disposition),
              c.error)
        << c.name;
    std::string content;
    const WinError read = ReadAll(path, &content);
    if (c.contentAfter == nullptr) {
      EXPECT_EQ(read, platform::kErrFileNotFound) << c.name;
    } else {
      EXPECT_EQ(read, platform::kErrSuccess) << c.name;
      EXPECT_EQ(content, c.contentAfter) << c.name;
    }
  }
  EXPECT_EQ(OpenError(At("nofolder\\x.txt"), platform::kAccessWrite,
                      platform::kShareNone, Disposition::kCreateAlways),
            platform::kErrPathNotFound);
  ASSERT_EQ(Fs().MakeDirectory(At("dir")), platform::kErrSuccess);
  EXPECT_EQ(OpenError(At("dir"), platform::kAccessRead, platform::kShareRead,
                      Disposition::kOpenExisting),
            platform::kErrAccessDenied);
}

TEST_F(FilesContract, ReadWriteSeekAndSize) {
  const std::string path = At("rw.bin");
  FileHandle file = OpenOk(path, platform::kAccessRead | platform::kAccessWrite,
                           platform::kShareNone, Disposition::kCreateNew);
  std::uint32_t done = 0;
  ASSERT_EQ(Fs().Write(file, "0123456789", 10, &done), platform::kErrSuccess);
  EXPECT_EQ(done, 10u);

  std::uint64_t position = 99;
  ASSERT_EQ(Fs().Seek(file, 2, platform::SeekOrigin::kBegin, &position),
            platform::kErrSuccess);
  EXPECT_EQ(position, 2u);
  char buffer[16] = {};
  ASSERT_EQ(Fs().Read(file, buffer, 4, &done), platform::kErrSuccess);
  EXPECT_EQ(std::string(buffer, done), "2345");
  ASSERT_EQ(Fs().Seek(file, -3, platform::SeekOrigin::kCurrent, &position),
            platform::kErrSuccess);
  EXPECT_EQ(position, 3u);
  // Reading past the end is a short read, not an error.
  ASSERT_EQ(Fs().Read(file, buffer, sizeof buffer, &done),
            platform::kErrSuccess);
  EXPECT_EQ(std::string(buffer, done), "3456789");
  ASSERT_EQ(Fs().Read(file, buffer, sizeof buffer, &done),
            platform::kErrSuccess);
  EXPECT_EQ(done, 0u);

  // Writing beyond the end fills the gap with zeros.
  ASSERT_EQ(Fs().Seek(file, 2, platform::SeekOrigin::kEnd, &position),
            platform::kErrSuccess);
  EXPECT_EQ(position, 12u);
  ASSERT_EQ(Fs().Write(file, "Z", 1, &done), platform::kErrSuccess);
  std::uint64_t size = 0;
  ASSERT_EQ(Fs().GetSize(file, &size), platform::kErrSuccess);
  EXPECT_EQ(size, 13u);
  EXPECT_EQ(Fs().Seek(file, -1, platform::SeekOrigin::kBegin, &position),
            131u);  // ERROR_NEGATIVE_SEEK
  // Positions past 4 GiB need the high half of the position, and one whose
  // low half is all ones must not be taken for a failure.
  for (const std::uint64_t far :
       {std::uint64_t{0xFFFFFFFF}, (std::uint64_t{1} << 32) + 5}) {
    ASSERT_EQ(Fs().Seek(file, static_cast<std::int64_t>(far),
                        platform::SeekOrigin::kBegin, &position),
              platform::kErrSuccess);
    EXPECT_EQ(position, far);
    ASSERT_EQ(Fs().Seek(file, 2 - static_cast<std::int64_t>(far),
                        platform::SeekOrigin::kCurrent, &position),
              platform::kErrSuccess);
    EXPECT_EQ(position, 2u);
  }

  const platform::FileTime stamp = 130000000000000000ull;  // whole seconds
  ASSERT_EQ(Fs().SetLastWriteTime(file, stamp), platform::kErrSuccess);
  platform::FileTime read = 0;
  ASSERT_EQ(Fs().GetLastWriteTime(file, &read), platform::kErrSuccess);
  EXPECT_EQ(read, stamp);
  EXPECT_EQ(Fs().Close(file), platform::kErrSuccess);

  std::string content;
  ASSERT_EQ(ReadAll(path, &content), platform::kErrSuccess);
  EXPECT_EQ(content, std::string("0123456789\0\0Z", 13));
  std::vector<std::string> names;
  platform::FindHandle find = platform::kInvalidFind;
  platform::FindData data;
  ASSERT_EQ(Fs().FindFirst(path, &find, &data), platform::kErrSuccess);
  Fs().FindClose(find);
  EXPECT_EQ(data.size, 13u);
  EXPECT_EQ(data.lastWrite, stamp);
}

TEST_F(FilesContract, HandlesRefuseWhatTheirAccessLacks) {
  ASSERT_EQ(PutFile(At("a.txt"), "abc"), platform::kErrSuccess);
  char buffer[4];
  std::uint32_t done = 0;
  FileHandle reader = OpenOk(At("a.txt"), platform::kAccessRead,
                             platform::kShareRead, Disposition::kOpenExisting);
  EXPECT_EQ(Fs().Write(reader, "x", 1, &done), platform::kErrAccessDenied);
  Fs().Close(reader);
  FileHandle writer = OpenOk(At("a.txt"), platform::kAccessWrite,
                             platform::kShareNone, Disposition::kOpenExisting);
  EXPECT_EQ(Fs().Read(writer, buffer, 1, &done), platform::kErrAccessDenied);
  EXPECT_EQ(Fs().Close(writer), platform::kErrSuccess);
}

TEST_F(FilesContract, CopyOverwritesOrRefuses) {
  ASSERT_EQ(PutFile(At("src.txt"), "new"), platform::kErrSuccess);
  ASSERT_EQ(PutFile(At("dst.txt"), "old content"), platform::kErrSuccess);

  EXPECT_EQ(Fs().CopyFileTo(At("src.txt"), At("dst.txt"), true),
            platform::kErrFileExists);
  std::string content;
  ASSERT_EQ(ReadAll(At("dst.txt"), &content), platform::kErrSuccess);
  EXPECT_EQ(content, "old content");

  EXPECT_EQ(Fs().CopyFileTo(At("src.txt"), At("dst.txt"), false),
            platform::kErrSuccess);
  ASSERT_EQ(ReadAll(At("dst.txt"), &content), platform::kErrSuccess);
  EXPECT_EQ(content, "new");

  struct Case {
    std::string from, to;
    WinError error;
  } cases[] = {
      {At("none.txt"), At("x.txt"), platform::kErrFileNotFound},
      {At("nofolder\\a.txt"), At("x.txt"), platform::kErrPathNotFound},
      {At("src.txt"), At("nofolder\\x.txt"), platform::kErrPathNotFound},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Fs().CopyFileTo(c.from, c.to, false), c.error)
        << c.from << " -> " << c.to;
  }
}

// A move renames files and folders and never replaces what it meets.
TEST_F(FilesContract, MoveRenamesAndRefusesToReplace) {
  ASSERT_EQ(PutFile(At("a.txt"), "a"), platform::kErrSuccess);
  ASSERT_EQ(PutFile(At("b.txt"), "b"), platform::kErrSuccess);
  ASSERT_EQ(Fs().MakeDirectory(At("dir")), platform::kErrSuccess);
  EXPECT_EQ(Fs().MoveFileTo(At("a.txt"), At("b.txt")),
            platform::kErrAlreadyExists);
  EXPECT_EQ(Fs().MoveFileTo(At("a.txt"), At("dir\\moved.txt")),
            platform::kErrSuccess);
  EXPECT_EQ(Fs().GetAttributes(At("a.txt")), platform::kInvalidAttributes);
  std::string content;
  ASSERT_EQ(ReadAll(At("dir\\moved.txt"), &content), platform::kErrSuccess);
  EXPECT_EQ(content, "a");
  EXPECT_EQ(Fs().MoveFileTo(At("dir"), At("renamed")), platform::kErrSuccess);
  ASSERT_EQ(ReadAll(At("renamed\\moved.txt"), &content), platform::kErrSuccess);
  EXPECT_EQ(Fs().MoveFileTo(At("none.txt"), At("x.txt")),
            platform::kErrFileNotFound);
}

// Two handles that append, as the stub and the setup program share one log:
// each write lands behind everything written before, whatever either did.
TEST_F(FilesContract, AppendingHandlesWriteAtTheEnd) {
  ASSERT_EQ(PutFile(At("log.txt"), "start\n"), platform::kErrSuccess);
  const std::uint32_t share = platform::kShareRead | platform::kShareWrite;
  const FileHandle first = OpenOk(At("log.txt"), platform::kAccessAppend, share,
                                  Disposition::kOpenAlways);
  const FileHandle second = OpenOk(At("log.txt"), platform::kAccessAppend,
                                   share, Disposition::kOpenAlways);
  std::uint32_t done = 0;
  for (const auto& [file, text] :
       {std::pair{first, "one\n"}, {second, "two\n"}, {first, "three\n"}}) {
    EXPECT_EQ(Fs().Write(file, text,
                         static_cast<std::uint32_t>(std::strlen(text)), &done),
              platform::kErrSuccess);
  }
  Fs().Close(first);
  Fs().Close(second);
  std::string content;
  ASSERT_EQ(ReadAll(At("log.txt"), &content), platform::kErrSuccess);
  EXPECT_EQ(content, "start\none\ntwo\nthree\n");
}

TEST_F(FilesContract, CopyKeepsReadOnlyAttributeAndWriteTime) {
  const platform::FileTime stamp = 131000000000000000ull;  // whole seconds
  FileHandle file = OpenOk(At("src.txt"), platform::kAccessWrite,
                           platform::kShareNone, Disposition::kCreateNew);
  std::uint32_t done = 0;
  ASSERT_EQ(Fs().Write(file, "abc", 3, &done), platform::kErrSuccess);
  ASSERT_EQ(Fs().SetLastWriteTime(file, stamp), platform::kErrSuccess);
  Fs().Close(file);
  ASSERT_EQ(Fs().SetAttributes(At("src.txt"), platform::kAttrReadOnly),
            platform::kErrSuccess);

  ASSERT_EQ(Fs().CopyFileTo(At("src.txt"), At("copy.txt"), true),
            platform::kErrSuccess);
  EXPECT_NE(Fs().GetAttributes(At("copy.txt")) & platform::kAttrReadOnly, 0u);
  file = OpenOk(At("copy.txt"), platform::kAccessRead, platform::kShareRead,
                Disposition::kOpenExisting);
  platform::FileTime copied = 0;
  EXPECT_EQ(Fs().GetLastWriteTime(file, &copied), platform::kErrSuccess);
  EXPECT_EQ(copied, stamp);
  Fs().Close(file);
  for (const char* name : {"src.txt", "copy.txt"}) {
    Fs().SetAttributes(At(name), platform::kAttrNormal);
  }
}

TEST_F(FilesContract, FindPatterns) {
  for (const char* name :
       {"a.txt", "b.TXT", "abc.txt", "README", "c.dat", "x.txt.bak"}) {
    ASSERT_EQ(PutFile(At(name), "x"), platform::kErrSuccess);
  }
  ASSERT_EQ(Fs().MakeDirectory(At("sub")), platform::kErrSuccess);
  const std::vector<std::string> all = {".",     "..",      "README",
                                        "a.txt", "abc.txt", "b.TXT",
                                        "c.dat", "sub",     "x.txt.bak"};
  struct Case {
    std::string pattern;
    WinError error;
    std::vector<std::string> names;
  } cases[] = {
      {At("*"), platform::kErrSuccess, all},
      {At("*.*"), platform::kErrSuccess, all},
      {At("*.txt"), platform::kErrSuccess, {"a.txt", "abc.txt", "b.TXT"}},
      {At("?.txt"), platform::kErrSuccess, {"a.txt", "b.TXT"}},
      {At("a?c.txt"), platform::kErrSuccess, {"abc.txt"}},
      {At("readme"), platform::kErrSuccess, {"README"}},
      {At("README.*"), platform::kErrSuccess, {"README"}},
      {At("sub\\*"), platform::kErrSuccess, {".", ".."}},
      {At("*.zzz"), platform::kErrFileNotFound, {}},
      {At("sub\\"), platform::kErrFileNotFound, {}},
      {At("missing\\*"), platform::kErrPathNotFound, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> names;
    EXPECT_EQ(FindNames(c.pattern, &names), c.error) << c.pattern;
    EXPECT_EQ(names, c.names) << c.pattern;
  }

  platform::FindHandle find = platform::kInvalidFind;
  platform::FindData data;
  ASSERT_EQ(Fs().FindFirst(At("sub"), &find, &data), platform::kErrSuccess);
  EXPECT_EQ(data.name, "sub");
  EXPECT_NE(data.attributes & platform::kAttrDirectory, 0u);
  EXPECT_EQ(Fs().FindNext(find, &data), platform::kErrNoMoreFiles);
  Fs().FindClose(find);
}

TEST_F(FilesContract, FolderCreationAndRemovalErrors) {
  ASSERT_EQ(Fs().MakeDirectory(At("d")), platform::kErrSuccess);
  ASSERT_EQ(PutFile(At("d\\f.txt"), "x"), platform::kErrSuccess);
  struct Case {
    const char* what;
    WinError got;
    WinError expected;
  } cases[] = {
      {"make existing folder", Fs().MakeDirectory(At("d")),
       platform::kErrAlreadyExists},
      {"make over a file", Fs().MakeDirectory(At("d\\f.txt")),
       platform::kErrAlreadyExists},
      {"make under missing", Fs().MakeDirectory(At("no\\d")),
       platform::kErrPathNotFound},
      {"remove non-empty", Fs().RemoveDirectoryAt(At("d")),
       platform::kErrDirNotEmpty},
      {"remove missing", Fs().RemoveDirectoryAt(At("gone")),
       platform::kErrFileNotFound},
      {"remove a file as folder", Fs().RemoveDirectoryAt(At("d\\f.txt")),
       267u},  // ERROR_DIRECTORY
      {"delete a folder as file", Fs().RemoveFile(At("d")),
       platform::kErrAccessDenied},
      {"delete missing", Fs().RemoveFile(At("d\\none.txt")),
       platform::kErrFileNotFound},
      {"delete under missing", Fs().RemoveFile(At("no\\none.txt")),
       platform::kErrPathNotFound},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;

  EXPECT_EQ(Fs().RemoveFile(At("d\\f.txt")), platform::kErrSuccess);
  EXPECT_EQ(Fs().RemoveDirectoryAt(At("d\\")), platform::kErrSuccess);
  EXPECT_EQ(Fs().GetAttributes(At("d")), platform::kInvalidAttributes);
}

TEST_F(FilesContract, CurrentDirectoryAnchorsRelativePaths) {
  ASSERT_EQ(Fs().MakeDirectory(At("work")), platform::kErrSuccess);
  ASSERT_EQ(Fs().ChangeDirectory(At("work\\")), platform::kErrSuccess);
  // No trailing '\' except at a drive root.
  EXPECT_EQ(Fs().CurrentDirectory(), At("work"));

  ASSERT_EQ(PutFile("rel.txt", "here"), platform::kErrSuccess);
  std::string content;
  EXPECT_EQ(ReadAll(At("work\\rel.txt"), &content), platform::kErrSuccess);
  EXPECT_EQ(content, "here");
  EXPECT_NE(Fs().GetAttributes("..\\work") & platform::kAttrDirectory, 0u);
  // The working folder is in use and cannot be removed.
  EXPECT_EQ(Fs().RemoveFile(At("work\\rel.txt")), platform::kErrSuccess);
  EXPECT_EQ(Fs().RemoveDirectoryAt(At("work")), platform::kErrSharingViolation);

  EXPECT_EQ(Fs().ChangeDirectory(At("none")), platform::kErrFileNotFound);
  EXPECT_EQ(Fs().ChangeDirectory(At("none\\deeper")),
            platform::kErrPathNotFound);
  EXPECT_EQ(Fs().CurrentDirectory(), At("work"));
  ASSERT_EQ(Fs().ChangeDirectory(root_), platform::kErrSuccess);
  EXPECT_EQ(Fs().RemoveDirectoryAt(At("work")), platform::kErrSuccess);
}

TEST_F(FilesContract, PathFormsAndBadNames) {
  ASSERT_EQ(Fs().MakeDirectory(At("d")), platform::kErrSuccess);
  ASSERT_EQ(PutFile(At("d\\File.Txt"), "x"), platform::kErrSuccess);
  std::string slashed = At("d\\..\\d//file.txt");
  for (char& c : slashed) {
    if (c == '\\') c = '/';
  }
  for (const std::string& path :
       {At("D\\FILE.TXT"), At("d\\\\file.txt"), At("d\\.\\file.txt"), slashed,
        At("d\\file.txt.")}) {
    EXPECT_EQ(Fs().GetAttributes(path) & platform::kAttrDirectory, 0u) << path;
    EXPECT_NE(Fs().GetAttributes(path), platform::kInvalidAttributes) << path;
  }
  // The case a name was made in is the case it is listed in.
  std::vector<std::string> names;
  ASSERT_EQ(FindNames(At("d\\FILE.TXT"), &names), platform::kErrSuccess);
  EXPECT_EQ(names, std::vector<std::string>{"File.Txt"});

  for (const char* bad :
       {"a<b", "a>b", "a|b", "a\"b", "a*b", "a?b", "bad<\\x.txt"}) {
    EXPECT_EQ(OpenError(At(bad), platform::kAccessWrite, platform::kShareNone,
                        Disposition::kCreateAlways),
              platform::kErrInvalidName)
        << bad;
  }
  // Far beyond MAX_PATH.
  const std::string longPath = At(std::string(300, 'x'));
  EXPECT_EQ(OpenError(longPath, platform::kAccessWrite, platform::kShareNone,
                      Disposition::kCreateAlways),
            platform::kErrFilenameTooLong);
  EXPECT_EQ(Fs().MakeDirectory(longPath), platform::kErrFilenameTooLong);
}

// The ZIP engine, the package reader and the remover refuse a name with a
// component that winrules::IsDotComponent calls a step to self or parent.
// Whatever the file system makes of the others, a file made below such a
// component, by its full path or by the engine's folder walk (into each
// component, then the name), must land inside the folder or nowhere. ".."
// must be seen to lead out, or the test could not tell.
TEST_F(FilesContract, OnlyTheDotComponentsOfTheSharedRuleLeadOutOfAFolder) {
  const char* const components[] = {
      "..", "...", "....", ".. ", "..  ", ". ",  ". .", ".. .", " ..",
      ".",  "..a", "a..",  ".a",  "a.",   "a .", " a",  "a. .", "...a"};
  int number = 0;
  for (const std::string component : components) {
    ++number;
    const std::string base = At("case" + std::to_string(number));
    const std::string inside = base + "\\in";
    ASSERT_EQ(Fs().MakeDirectory(base), platform::kErrSuccess);
    ASSERT_EQ(Fs().MakeDirectory(inside), platform::kErrSuccess);
    // By the full path, its folder made first.
    Fs().MakeDirectory(inside + "\\" + component);
    PutFile(inside + "\\" + component + "\\full.txt", "x");
    // By the walk that ExtractZipMember makes.
    ASSERT_EQ(Fs().ChangeDirectory(inside), platform::kErrSuccess);
    if (Fs().ChangeDirectory(component) != platform::kErrSuccess) {
      Fs().MakeDirectory(component);
      Fs().ChangeDirectory(component);
    }
    PutFile("walk.txt", "x");
    ASSERT_EQ(Fs().ChangeDirectory(root_), platform::kErrSuccess);

    // One, two or three levels up: ".." and the Windows 95 family's "...".
    const std::string aboveRoot = winrules::ExtractFolderPart(
        winrules::ExcludeTrailingSlash(root_, winrules::CodePage()),
        winrules::CodePage());
    bool ledOut = false;
    for (const char* name : {"full.txt", "walk.txt"}) {
      for (const std::string& above : {base + "\\", root_, aboveRoot}) {
        if (Fs().GetAttributes(above + name) != platform::kInvalidAttributes)
          ledOut = true;
      }
    }
    if (ledOut) {
      EXPECT_TRUE(winrules::IsDotComponent(component))
          << '"' << component << "\" leads out of its folder";
    }
    if (component == "..") {
      EXPECT_TRUE(ledOut);
    }
  }
}

}  // namespace
