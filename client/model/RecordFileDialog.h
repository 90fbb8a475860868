// The file dialog for game records: open or save, with the record types as its filter list.
#pragma once

#include <deque>
#include <string>
#include <vector>

// Dialog flags, the usual file-dialog codes.
constexpr unsigned OFN_OVERWRITEPROMPT = 0x2;
constexpr unsigned OFN_HIDEREADONLY = 0x4;
constexpr unsigned OFN_PATHMUSTEXIST = 0x800;
constexpr unsigned OFN_FILEMUSTEXIST = 0x1000;

class IRecordFileDialog {
public:
    virtual ~IRecordFileDialog() = default;
    // filterIndex and path go in as the dialog's start and come back as the user's choice (path
    // in UTF-8); titleId is a string-table id. True when the user confirmed with OK.
    virtual bool PromptRecordFileName(int& filterIndex, std::string& path, int titleId, unsigned flags,
                                      bool open) = 0;
};

// Answers from a script: each entry confirms with its path and filter index, or cancels.
// Every call is kept with what it was given.
class CScriptedRecordFileDialog final : public IRecordFileDialog {
public:
    struct Answer {
        bool ok;
        std::string path;
        int filterIndex;
    };
    struct Asked {
        int filterIndex;
        std::string path;
        int titleId;
        unsigned flags;
        bool open;
    };
    std::deque<Answer> answers; // used up: cancel
    std::vector<Asked> asked;

    bool PromptRecordFileName(int& filterIndex, std::string& path, int titleId, unsigned flags,
                              bool open) override;
};
