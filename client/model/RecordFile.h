// Whole record files in and out, by UTF-8 path.
#pragma once

#include <string>
#include <string_view>

// Records larger than this are not read: no game record comes near it.
constexpr size_t kMaxRecordFileBytes = 256u << 20;

// The file's bytes, untranslated; false when it cannot be opened or read, or is too large.
bool ReadRecordFile(const std::string& path, std::string& bytes);
// Creates or truncates the file and writes bytes; false when it cannot be created or any write
// (the final flush and close included) fails.
bool WriteRecordFile(const std::string& path, std::string_view bytes);

// Record files are text files: their line breaks are CR LF on disk and LF in memory.
// The record's bytes as a file opened in text mode reads them: CR LF becomes LF.
std::string TextModeRead(std::string_view bytes);
// The bytes a file opened in text mode receives for text: LF becomes CR LF.
std::string TextModeWrite(std::string_view text);

// Values of clocks read from records: seconds within 0 .. 99:59:59, periods within 0 .. 9999.
int ClampRecordSeconds(int seconds);
int ClampRecordPeriods(int periods);
