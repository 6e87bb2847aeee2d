// What a run needs to know of its session: whether it has administrator
// rights, and the named mutex that keeps a second install or removal from
// running beside it. Part of the win32 backend; see Win32Platform.h.
#include <windows.h>

#include "platform/win32/Win32Convert.h"
#include "platform/win32/Win32Platform.h"

namespace platform::win32 {
namespace {

// TokenElevation and its record, from Vista on: declared here, so that the
// headers' Windows version does not have to move up for them.
constexpr int kTokenElevationClass = 20;
struct TokenElevationRecord {
  DWORD isElevated;
};

// Before Vista an administrator's token is the administrator's whole rights.
bool IsAdministratorsMember() {
  SID_IDENTIFIER_AUTHORITY authority = SECURITY_NT_AUTHORITY;
  PSID administrators = nullptr;
  if (!AllocateAndInitializeSid(&authority, 2, SECURITY_BUILTIN_DOMAIN_RID,
                                DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0,
                                &administrators)) {
    return false;
  }
  BOOL member = FALSE;
  if (!CheckTokenMembership(nullptr, administrators, &member)) member = FALSE;
  FreeSid(administrators);
  return member != FALSE;
}

}  // namespace

bool Win32System::IsElevated() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  TokenElevationRecord elevation{};
  DWORD size = 0;
  // Releases before Vista know no such class and refuse it.
  const bool known =
      GetTokenInformation(
          token, static_cast<TOKEN_INFORMATION_CLASS>(kTokenElevationClass),
          &elevation, sizeof(elevation), &size) != FALSE;
  CloseHandle(token);
  return known ? elevation.isElevated != 0 : IsAdministratorsMember();
}

WinError Win32System::AcquireNamedMutex(const std::string& name,
                                        MutexHandle* handle) {
  const HANDLE mutex = CreateMutexA(nullptr, TRUE, name.c_str());
  if (mutex == nullptr) return LastErrorOrFailure();
  // An existing mutex is opened, not taken.
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    return kErrAlreadyExists;
  }
  *handle = reinterpret_cast<MutexHandle>(mutex);
  return kErrSuccess;
}

void Win32System::ReleaseNamedMutex(MutexHandle handle) {
  ReleaseMutex(ToHandle(handle));
  CloseHandle(ToHandle(handle));
}

bool Win32System::NamedMutexExists(const std::string& name) {
  const HANDLE mutex = OpenMutexA(SYNCHRONIZE, FALSE, name.c_str());
  if (mutex != nullptr) {
    CloseHandle(mutex);
    return true;
  }
  return GetLastError() == ERROR_ACCESS_DENIED;
}

}  // namespace platform::win32
