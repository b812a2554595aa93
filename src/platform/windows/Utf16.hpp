#pragma once

#include <string>

// Conversions between the UTF-8 the program keeps its text in and the
// UTF-16 of Windows' wide functions. Invalid sequences become U+FFFD.
std::wstring toUtf16(const std::string& text);
std::string toUtf8(const std::wstring& text);
