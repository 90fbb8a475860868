// The record file dialog over Qt's file dialog: the record types as its filter list, the
// chosen type handed back as a 1-based index.
#pragma once

#include "RecordFileDialog.h"

#include <functional>

class QFileDialog;

class CQtRecordFileDialog final : public IRecordFileDialog {
public:
    bool PromptRecordFileName(int& filterIndex, std::string& path, int titleId, unsigned flags,
                              bool open) override;

    // Called once the dialog runs, before any user input; tests answer the dialog through it.
    std::function<void(QFileDialog&)> onShown;
};
