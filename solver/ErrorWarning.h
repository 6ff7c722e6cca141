// ERROR and WARNING in compiled code: the message a user composes for a
// value out of range.
#pragma once

#include <string>

#include "foundation/Globals.h"

struct EvalFrame;

// Token 198. Below the top the stack holds the sub-code (1 ERROR, 2 WARNING)
// and the message (a string value, + 20000 for a literal; 0 for none), and
// the value on top; with three entries or fewer the message is the value
// itself. The message and value are popped, the sub-code stays. ERROR sets
// ErrCode 100 with the composed MessageText (236 without a message), which
// ends the evaluation; WARNING adds the text to the warnings window, even
// with warnings switched off, and the evaluation goes on.
void EvalErrorWarning(EvalFrame& frame);

// Text with its first placeholder replaced by Value: "XXXF", "XXXE" or
// "XXXA" followed by an optional digit count shows Value in fixed,
// exponential or automatic notation (DefaultDisplayFormat keeps the format);
// "XXXS" or "XXX$" shows the string that Value stands for; any other "XXX"
// is removed. Letters of the placeholder may be of either case.
std::string ComposeErrorText(std::string text, Extended value);
