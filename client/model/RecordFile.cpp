#include "RecordFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        ::close(fd);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fflush(f) == 0 && ok;
    ok = std::ferror(f) == 0 && ok;
    return std::fclose(f) == 0 && ok;
}

bool ResolveSaveTarget(const std::string& path, std::string& target) {
    std::filesystem::path p(path);
    // As many links as the system itself follows.
    for (int links = 0; links < 40; ++links) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(p, ec)) {
            target = p.string();
            return true;
        }
        const std::filesystem::path next = std::filesystem::read_symlink(p, ec);
        if (ec)
            return false;
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    return false;
}

bool IsReadOnlyRecord(const std::string& target) {
    struct stat st;
    if (::stat(target.c_str(), &st) != 0)
        return false;  // a new record
    // The permission bits count even for the superuser, whom access() lets write anything.
    return (st.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0;
}

std::string CreateSaveTemporary(const std::string& target) {
    struct stat old;
    const bool replacing = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = target + ".";
        for (int i = 0; i < 12; ++i)
            name += letters[random() % 62];
        name += ".part";
        // Exclusive: whatever already has the name, a symbolic link included, is never opened. The
        // copy of a record is private until it has the record's own permissions.
        const int fd =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, replacing ? 0600 : 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return std::string();
        }
        bool ok = !replacing || ::fchmod(fd, old.st_mode & 07777) == 0;
        ok = ::close(fd) == 0 && ok;
        if (ok)
            return name;
        ::unlink(name.c_str());
        return std::string();
    }
    return std::string();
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
