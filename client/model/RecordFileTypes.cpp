/*
 * Builds the dialog's type list from string-table labels, joins it into a filter text, and derives
 * a default extension from a 1-based index into the same list.
 */
#include "RecordFileTypes.h"

#include "StringTable.h"

std::vector<CRecordFileType> RecordFileTypes(bool open) {
    std::vector<CRecordFileType> types;
    if (open)
        types.push_back({LoadString(181), "*.qgf;*.sgf"});
    types.push_back({LoadString(182), "*.qgf"});
    types.push_back({LoadString(183), "*.sgf"});
    types.push_back({LoadString(61442), "*.*"});
    return types;
}

std::string RecordFileFilterText(bool open) {
    std::string text;
    for (const CRecordFileType& t : RecordFileTypes(open))
        text += t.label + "|" + t.pattern + "|";
    return text + "|";
}

std::string RecordFileDefaultExtension(bool open, int filterIndex) {
    const std::vector<CRecordFileType> types = RecordFileTypes(open);
    if (filterIndex >= 1 && filterIndex <= static_cast<int>(types.size())) {
        const std::string& p = types[filterIndex - 1].pattern;
        // Only one pattern of the form *.ext gives its extension: when opening, index 2 (*.qgf)
        // gives qgf, while index 1 (*.qgf;*.sgf) and *.* fall back to qgf.
        if (p.rfind("*.", 0) == 0 && p.find_first_of(";*", 2) == std::string::npos)
            return p.substr(2);
    }
    return "qgf";
}
