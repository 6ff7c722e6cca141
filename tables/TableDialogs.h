// The small dialogs that the table commands open from the core. The windows
// install them; without a person they are empty and the commands ask nothing.
#pragma once

#include <functional>
#include <string>

// The dialog captioned Caption that asks for a file name and "Append to
// existing file"; false for Cancel.
inline std::function<bool(const std::string& caption, std::string& file, bool& append)> AskSaveAppendFile;
