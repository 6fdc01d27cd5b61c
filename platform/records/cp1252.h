#pragma once
// The Windows-1252 code page the system's report data files are written in,
// to and from UTF-8. The five bytes 1252 leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) decode as the C1 controls of the same value, as Windows does.
#include <string>
#include <string_view>

namespace teskal::records {

// Whether the bytes are well-formed UTF-8 (no overlongs, surrogates or
// values past U+10FFFF).
bool isValidUtf8(std::string_view bytes);

std::string decode1252(std::string_view bytes);

// A line as the system writes it: UTF-8 when it is valid UTF-8 (the print
// class writes UTF-8), otherwise Windows-1252. Pure ASCII reads the same both ways.
std::string decodeLine(std::string_view bytes);

// Characters 1252 cannot hold become '?'.
std::string encode1252(std::string_view utf8);

}  // namespace teskal::records
