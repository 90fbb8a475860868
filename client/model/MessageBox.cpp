/*
 * Shows string-table boxes and runs the scripted test box, which logs each request before it
 * answers.
 */
#include "MessageBox.h"

#include "StringTable.h"

int IMessageBox::ShowString(int stringId, unsigned style) { return Show(LoadString(stringId), style); }

int CScriptedMessageBox::Show(const std::string& text, unsigned style)
{
    shown.push_back({text, style});
    if (!answers.empty()) {
        int a = answers.front();
        answers.pop_front();
        return a;
    }
    // The low four bits pick the buttons, so MB_OK | MB_ICONERROR still answers IDOK.
    unsigned buttons = style & 0xF;
    return buttons == MB_OK ? IDOK : defaultAnswer;
}
