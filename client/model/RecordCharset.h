// The 8-bit encodings of record files. Records that name no charset were
// written in the code page of the program's users: read them as UTF-8 when
// they are valid UTF-8, else as GB18030.
#pragma once

#include <string>
#include <string_view>

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);
// GB18030 to UTF-8; a byte that starts no valid sequence becomes U+FFFD.
std::string Gb18030ToUtf8(std::string_view text);
// UTF-8 to GB18030 (every Unicode character has a GB18030 form).
std::string Utf8ToGb18030(std::string_view text);
// Text of a record that names no charset, or names one other than UTF-8.
std::string CodePageToUtf8(std::string_view text);
