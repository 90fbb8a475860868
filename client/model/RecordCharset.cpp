/*
 * Checks text against strict UTF-8 by hand and converts between GB18030 and UTF-8 through iconv.
 * CodePageToUtf8 keeps valid UTF-8 as it is and decodes anything else as GB18030.
 */
#include "RecordCharset.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

bool IsValidUtf8(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size(), i = 0;
    while (i < n) {
        unsigned c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len;
        // The second byte carries the range checks: after E0 it must be A0..BF, so E0 80 80 (an
        // overlong U+0000) fails; after ED at most 9F keeps out surrogates; after F4 at most 8F
        // keeps everything at or below U+10FFFF.
        unsigned lo = 0x80, hi = 0xBF;  // bounds of the second byte
        if (c >= 0xC2 && c <= 0xDF)
            len = 2;
        else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else
            return false;
        // A lead byte too close to the end fails before any following byte is read.
        if (i + len > n || s[i + 1] < lo || s[i + 1] > hi)
            return false;
        for (size_t k = 2; k < len; ++k)
            if (s[i + k] < 0x80 || s[i + k] > 0xBF)
                return false;
        i += len;
    }
    return true;
}

static std::string Convert(std::string_view text, const char* to, const char* from, const char* replacement) {
    std::string out;
    if (text.empty())
        return out;
    iconv_t cd = iconv_open(to, from);
    // Without a converter the text comes back unconverted.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string(text);
    std::vector<char> buffer(4 * text.size() + 16);
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    while (inLeft > 0) {
        char* outPtr = buffer.data();
        size_t outLeft = buffer.size();
        size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        // What was converted before an error is kept, so the replacement lands after it.
        out.append(buffer.data(), outPtr - buffer.data());
        if (r == static_cast<size_t>(-1)) {
            if (errno == E2BIG)
                continue;
            // An invalid or cut-off sequence: one byte is replaced and skipped.
            out += replacement;
            ++in;
            --inLeft;
            // Resets the converter's shift state before conversion resumes past the skipped byte.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}

std::string Gb18030ToUtf8(std::string_view text) {
    return Convert(text, "UTF-8", "GB18030", "\xEF\xBF\xBD");
}

std::string Utf8ToGb18030(std::string_view text) {
    return Convert(text, "GB18030", "UTF-8", "?");
}

std::string CodePageToUtf8(std::string_view text) {
    return IsValidUtf8(text) ? std::string(text) : Gb18030ToUtf8(text);
}
