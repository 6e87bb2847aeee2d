// sarnel-unzip: runs the stub's ZIP extraction on real Linux files.
//
//   sarnel-unzip ARCHIVE DESTFOLDER
//
// Every message box the extraction shows is printed as one line
// "Installer: TEXT" on standard error; the exit code is 1 if any box was
// shown, 0 otherwise (2 for a wrong command line). Used by the benchmarks
// and by hand to try archives against the engine.
#include <cstdio>
#include <string>

#include "platform/posix/PosixPlatform.h"
#include "unzip/Unzip.h"

namespace {

// The posix platform with its message boxes printed and counted.
class TReportingUi final : public platform::UserInterface {
 public:
  explicit TReportingUi(platform::UserInterface& inner) : inner_(inner) {}
  int ShowMessageBox(platform::WindowHandle, const std::string& text, const std::string& caption,
                     std::uint32_t) override {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    ++boxes_;
    return platform::kIdOk;
  }
  platform::WindowHandle DesktopWindow() override { return inner_.DesktopWindow(); }
  platform::Rect WindowRect(platform::WindowHandle window) override {
    return inner_.WindowRect(window);
  }
  std::int16_t AsyncKeyState(int virtualKey) override { return inner_.AsyncKeyState(virtualKey); }
  void PumpWaitingMessages() override { inner_.PumpWaitingMessages(); }
  platform::WindowHandle CreatePlainWindow(std::uint32_t exStyle, const std::string& className,
                                           const std::string& text, std::uint32_t style, int x,
                                           int y, int width, int height,
                                           platform::WindowHandle parent, int id) override {
    return inner_.CreatePlainWindow(exStyle, className, text, style, x, y, width, height, parent,
                                    id);
  }
  void ShowWindowCommand(platform::WindowHandle window, int command) override {
    inner_.ShowWindowCommand(window, command);
  }
  void RepaintWindow(platform::WindowHandle window) override { inner_.RepaintWindow(window); }
  void SetText(platform::WindowHandle window, const std::string& text) override {
    inner_.SetText(window, text);
  }
  int Boxes() const { return boxes_; }

 private:
  platform::UserInterface& inner_;
  int boxes_ = 0;
};

class TToolPlatform final : public platform::Platform {
 public:
  platform::FileSystem& Files() override { return posix_.Files(); }
  platform::Registry& Reg() override { return posix_.Reg(); }
  platform::System& Sys() override { return posix_.Sys(); }
  platform::Shell& Shl() override { return posix_.Shl(); }
  platform::UserInterface& Ui() override { return ui_; }
  platform::posix::PosixPlatform& Posix() { return posix_; }
  int Boxes() const { return ui_.Boxes(); }

 private:
  platform::posix::PosixPlatform posix_;
  TReportingUi ui_{posix_.Ui()};
};

// The engine's paths use '\'; the posix backend reads it as '/'.
std::string WindowsSeparators(std::string path) {
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: sarnel-unzip ARCHIVE DESTFOLDER\n");
    return 2;
  }
  TToolPlatform machine;
  machine.Posix().SetCommandLine(argc, argv);
  platform::Install(&machine);
  unzip::ExtractZipArchive(WindowsSeparators(argv[1]), WindowsSeparators(argv[2]));
  platform::Install(nullptr);
  return machine.Boxes() > 0 ? 1 : 0;
}
