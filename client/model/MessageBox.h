// Message boxes: a text (usually a string-table entry) with a style, answered by the user.
// The values of styles and answers are the usual message-box codes.
#pragma once

#include <deque>
#include <string>
#include <vector>

enum MessageStyle : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_DEFBUTTON2 = 0x100,
};

enum MessageAnswer : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDYES = 6,
    IDNO = 7,
};

class IMessageBox {
public:
    virtual ~IMessageBox() = default;
    // Shows text and answers the button chosen (IDOK, IDCANCEL, IDYES or IDNO).
    virtual int Show(const std::string& text, unsigned style) = 0;
    // The same with the text of a string-table entry.
    int ShowString(int stringId, unsigned style);
};

// Answers from a script, in order, and keeps every box it was asked to show. With the script
// used up it answers IDOK for boxes with an OK button and defaultAnswer otherwise.
class CScriptedMessageBox final : public IMessageBox {
public:
    struct Shown {
        std::string text;
        unsigned style;
    };
    std::deque<int> answers;
    int defaultAnswer = IDCANCEL;
    std::vector<Shown> shown;

    int Show(const std::string& text, unsigned style) override;
};
