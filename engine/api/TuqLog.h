#pragma once

#include <fstream>
#include <streambuf>

// The engine log: a file that takes over std::cerr's buffer once opened, so that every
// engine line written to the standard error stream lands in the file.
class TuqLog {
public:
    TuqLog() = default;
    TuqLog(const TuqLog&) = delete;
    TuqLog& operator=(const TuqLog&) = delete;
    // std::cerr gets its own buffer back before the file closes: detached threads may still write.
    ~TuqLog() { Close(); }

    // Opens (truncates) the file and redirects std::cerr to it; false, with std::cerr
    // unchanged, when the file cannot be opened.
    bool Open(const char* path);
    void Close();
    bool IsOpen() const { return m_savedCerr != nullptr; }

private:
    std::filebuf m_file;
    std::streambuf* m_savedCerr = nullptr;
};

// The library's one log, unopened until TuqInitialize is given a path.
TuqLog& EngineLog();
