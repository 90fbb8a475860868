// The file types the record file dialog offers: a label from the string table and a pattern
// each. Opening lists all record formats first; saving starts at qgf, so its index 1 is qgf and
// 2 is SGF.
#pragma once

#include <string>
#include <vector>

struct CRecordFileType {
    std::string label;
    std::string pattern;  // "*.qgf;*.sgf": patterns separated by ";"
};

std::vector<CRecordFileType> RecordFileTypes(bool open);
// The list as one text, label and pattern separated by "|" and the whole ended by "|".
std::string RecordFileFilterText(bool open);
// The extension a name typed without one gets under type index (1-based): the type's own when
// it has exactly one, else "qgf".
std::string RecordFileDefaultExtension(bool open, int filterIndex);
