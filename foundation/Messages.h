// Messages by number and the message box.
#pragma once

#include <cstdint>
#include <string>

// The text of message Id with %%1 to %%4 replaced by ErrParam.
std::string GetMessageText(int32_t id);

// Shows Text in a box of the given kind (see Platform::ShowMessageBox) and
// returns the button that closed it.
int32_t ShowMessageKind(const std::string& text, int32_t kind, bool beep);

// Shows the input/output error Code of a failed file operation.
void ReportIOError(int32_t code);

// The platform's beep, at most once a second.
void ErrorBeep();
