// Whether a text is all ASCII, eight bytes at a time: such a text is valid UTF-8, which the writers
// then need not check letter by letter (a record's comments are mostly ASCII, and long).
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

inline bool IsAsciiText(std::string_view text)
{
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if (word & 0x8080808080808080u)
            return false;
    }
    for (; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
    return true;
}
