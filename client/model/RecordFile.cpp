#include "RecordFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

bool ReadRecordFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    if (!in)
        return false;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<size_t>(in.gcount()));
        if (bytes.size() > kMaxRecordFileBytes)
            return false;
    }
    return !in.bad();
}

bool WriteRecordFile(const std::string& path, std::string_view bytes) {
    FILE* f = std::fopen(std::filesystem::path(path).c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fflush(f) == 0 && ok;
    ok = std::ferror(f) == 0 && ok;
    return std::fclose(f) == 0 && ok;
}

std::string TextModeRead(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        text += bytes[i];
    }
    return text;
}

std::string TextModeWrite(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 32);
    for (char c : text) {
        if (c == '\n')
            bytes += '\r';
        bytes += c;
    }
    return bytes;
}

int ClampRecordSeconds(int seconds) { return std::clamp(seconds, 0, 359999); }
int ClampRecordPeriods(int periods) { return std::clamp(periods, 0, 9999); }
