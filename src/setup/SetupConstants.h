// Fixed names of the product that the setup program installs and removes:
// texts, folders and registry keys. Used by every file of src/setup and by
// the setup window's binding.
#pragma once

namespace setup {

constexpr const char* kProductName = "Veltane for Windows";
constexpr const char* kPublisher = "Halvorn Software";
constexpr const char* kAppWindowClass = "TfWVeltane";
constexpr const char* kAppWindowTitle = "Veltane for Windows";

constexpr const char* kDefaultInstallFolder =
    "C:\\Program Files\\HalvornSoftware\\Veltane\\";
// Below the all-users "Common Programs" folder.
constexpr const char* kDefaultStartMenuFolder =
    "Halvorn Software\\Veltane for Windows\\";

// The application's key is sysutil::kAppSettingsKey; this value in it
// records the install folder, slashed.
constexpr const char* kRunPathValue = "runpath";
constexpr const char* kUninstallKey =
    "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Veltane";

constexpr const char* kQuestionCaption = "Setup";
constexpr const char* kRemoveArgument = "/REMOVE";

constexpr const char* kPackageFileName = "setup.pkg";
constexpr const char* kScriptFileName = "setup.ini";
constexpr const char* kReadMeFileName = "ReadMe.rtf";
constexpr const char* kVersionFileName = "Version.txt";
constexpr const char* kProgramFileName = "WVeltane.exe";
constexpr const char* kUninstallerCopyName = "Veltane_Uninstall.exe";
constexpr const char* kUninstallLauncherName = "Uninstall.exe";
constexpr const char* kUserGuideFileName = "Veltane_User_Guide.pdf";

}  // namespace setup
