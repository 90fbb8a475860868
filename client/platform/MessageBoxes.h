// Message boxes with Chinese buttons, whatever translation the system has installed.
#pragma once

#include "MessageBox.h"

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

// Shows a modal message box titled with the application's name, at least as wide as its title
// bar needs (never wider than the screen) and never smaller than its contents need, centred on the
// parent's window (on the screen when parent is null) and whole on the screen. Return answers the
// default button: the first, or the second with secondIsDefault.
BoxAnswer ShowMessageBox(QWidget* parent, const QString& text, BoxButtons buttons, BoxIcon icon,
                         bool secondIsDefault = false);

// The button texts the boxes use.
QString BoxButtonText(BoxAnswer answer);

// The model's message boxes shown with Qt; parent may be null.
class QtMessageBox final : public IMessageBox
{
public:
    explicit QtMessageBox(QWidget* parent = nullptr) : m_parent(parent) {}
    void SetParent(QWidget* parent) { m_parent = parent; }
    int Show(const std::string& text, unsigned style) override;

private:
    QWidget* m_parent;
};
