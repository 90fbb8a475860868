// Message boxes with Chinese buttons, whatever translation the system has installed.
#pragma once

#include <QString>

class QWidget;

enum class BoxButtons
{
    Ok,
    OkCancel,
    YesNo,
    YesNoCancel
};

enum class BoxIcon
{
    None,
    Information,
    Warning,
    Error,
    Question
};

// The answer, numbered as the program's message-box results are.
enum class BoxAnswer
{
    Ok = 1,
    Cancel = 2,
    Yes = 6,
    No = 7
};

// Shows a modal message box titled with the application's name; parent may be null.
BoxAnswer ShowMessageBox(QWidget* parent, const QString& text, BoxButtons buttons, BoxIcon icon);

// The button texts the boxes use.
QString BoxButtonText(BoxAnswer answer);
