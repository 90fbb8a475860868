/*
 * Logs each prompt with its inputs, then uses the next scripted answer; an empty script or a
 * cancelling answer returns false and leaves filterIndex and path unchanged.
 */
#include "RecordFileDialog.h"

bool CScriptedRecordFileDialog::PromptRecordFileName(int& filterIndex, std::string& path, int titleId,
                                                     unsigned flags, bool open)
{
    asked.push_back({filterIndex, path, titleId, flags, open});
    if (answers.empty())
        return false;
    Answer a = answers.front();
    answers.pop_front();
    if (!a.ok)
        return false;
    path = a.path;
    filterIndex = a.filterIndex;
    return true;
}
