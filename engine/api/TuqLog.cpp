/*
 * Sends std::cerr into a truncated log file, and Close gives std::cerr its buffer back; EngineLog
 * hands out the one namespace-scope instance.
 */
#include "api/TuqLog.h"

#include <iostream>

bool TuqLog::Open(const char* path)
{
    Close();
    if (!m_file.open(path, std::ios::out | std::ios::trunc))
        return false;
    m_savedCerr = std::cerr.rdbuf(&m_file);  // also clears std::cerr's state
    return true;
}

void TuqLog::Close()
{
    // The buffer is restored before the file closes, so std::cerr never writes into a closed file.
    if (m_savedCerr != nullptr) {
        std::cerr.rdbuf(m_savedCerr);
        m_savedCerr = nullptr;
    }
    if (m_file.is_open())
        m_file.close();
}

namespace {

TuqLog g_log;

}  // namespace

TuqLog& EngineLog()
{
    return g_log;
}
