#pragma once
#include <string>

#include "platform/log/Log.h"

namespace game {

// Where the launcher sends the log beyond the console.
namespace LogOutput {
// Lines below `lowest` stay off the console (the file and captures still get them).
void setConsoleLevel(LogLevel lowest);
// Every line from now on is also appended to this file; false (and a warning) when it cannot
// be opened. An empty path stops the file.
bool setFile(const std::string& path);
} // namespace LogOutput

} // namespace game
