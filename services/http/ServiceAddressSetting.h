#pragma once

#include <string>

namespace KeloUtilities::Networking {

// Reads the address of an online service from the settings, never from the
// build: the environment variable `environmentVariable`, else the first line
// of the file `fileName` in the persistent data folder. Surrounding blanks are
// dropped; empty text when neither is set.
std::string ReadServiceAddressSetting(const char* environmentVariable, const char* fileName);

}  // namespace KeloUtilities::Networking
