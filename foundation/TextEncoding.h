// Texts inside ZOL are Windows-1252 bytes; plain text files are written as
// UTF-8. These convert at that boundary.
#pragma once

#include <string>
#include <string_view>

// The Unicode code point of a Windows-1252 byte (bytes that the code page
// leaves undefined keep their own value).
char32_t Windows1252CodePoint(unsigned char byte);

std::string Windows1252ToUtf8(std::string_view text);
