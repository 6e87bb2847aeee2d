// The program name of the "123" mode, read out of the program field with its
// two marks: a prefix up to the first "|" is dropped, and the first "*"
// (which means "start without asking") is removed.
//
// Callers: ExtractToFolderMode and the tests.
#pragma once

#include <string>

namespace stub {

std::string ParseSetupField(const std::string& field);

// True when the untrimmed field asks for a start without a question.
bool StartsWithoutAsking(const std::string& field);

}  // namespace stub
