// The one error type of the packaging tool: a refusal or an I/O failure,
// with a message meant for the person running the tool.
//
// Thrown by: every step of sfxpack. Caught by: main (SfxPackMain.cpp).
#pragma once

#include <stdexcept>

namespace sfxpack {

class EPackError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace sfxpack
