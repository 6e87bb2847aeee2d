// Owning references to COM interfaces and BSTR-holding VARIANTs, so that
// every interface a shell chain obtains is released on every path out.
// Used by the shell-automation launch and the shell-link writer.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <string>

namespace platform::win32 {

template <typename Interface>
class ComRef {
 public:
  ComRef() = default;
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;
  ~ComRef() {
    if (pointer_ != nullptr) pointer_->Release();
  }

  Interface* operator->() const { return pointer_; }
  Interface* get() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }
  // For calls that hand out an interface through a pointer-to-pointer.
  Interface** Receive() { return &pointer_; }
  void** ReceiveVoid() { return reinterpret_cast<void**>(&pointer_); }

 private:
  Interface* pointer_ = nullptr;
};

// ANSI text in the system code page as a new BSTR that the caller frees;
// empty when it does not convert, null when out of memory.
inline BSTR AnsiToBstr(const std::string& text) {
  const int length =
      text.empty()
          ? 0
          : MultiByteToWideChar(CP_ACP, 0, text.data(),
                                static_cast<int>(text.size()), nullptr, 0);
  if (length <= 0) return SysAllocStringLen(nullptr, 0);
  const BSTR wide = SysAllocStringLen(nullptr, static_cast<UINT>(length));
  if (wide != nullptr) {
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                        wide, length);
  }
  return wide;
}

// A VARIANT that owns what it holds.
class OwnedVariant {
 public:
  OwnedVariant() { VariantInit(&value_); }
  OwnedVariant(const OwnedVariant&) = delete;
  OwnedVariant& operator=(const OwnedVariant&) = delete;
  ~OwnedVariant() { VariantClear(&value_); }

  static void Text(OwnedVariant& variant, const std::string& ansi) {
    V_VT(&variant.value_) = VT_BSTR;
    V_BSTR(&variant.value_) = AnsiToBstr(ansi);
  }
  static void Integer(OwnedVariant& variant, LONG number) {
    V_VT(&variant.value_) = VT_I4;
    V_I4(&variant.value_) = number;
  }

  VARIANT* get() { return &value_; }
  const VARIANT& value() const { return value_; }

 private:
  VARIANT value_;
};

}  // namespace platform::win32
