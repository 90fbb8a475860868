#include "MessageBoxes.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>

QString BoxButtonText(BoxAnswer answer)
{
    switch (answer) {
    case BoxAnswer::Ok:
        return QStringLiteral("确定");
    case BoxAnswer::Cancel:
        return QStringLiteral("取消");
    case BoxAnswer::Yes:
        return QStringLiteral("是(&Y)");
    case BoxAnswer::No:
        return QStringLiteral("否(&N)");
    }
    return {};
}

BoxAnswer ShowMessageBox(QWidget* parent, const QString& text, BoxButtons buttons, BoxIcon icon)
{
    QMessageBox box(parent);
    // The program's name, which titles every message box.
    box.setWindowTitle(QCoreApplication::applicationName());
    box.setText(text);
    switch (icon) {
    case BoxIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case BoxIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case BoxIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case BoxIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case BoxIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }

    struct ButtonChoice
    {
        QMessageBox::StandardButton button;
        BoxAnswer answer;
    };
    std::vector<ButtonChoice> choices;
    switch (buttons) {
    case BoxButtons::Ok:
        choices = {{QMessageBox::Ok, BoxAnswer::Ok}};
        break;
    case BoxButtons::OkCancel:
        choices = {{QMessageBox::Ok, BoxAnswer::Ok}, {QMessageBox::Cancel, BoxAnswer::Cancel}};
        break;
    case BoxButtons::YesNo:
        choices = {{QMessageBox::Yes, BoxAnswer::Yes}, {QMessageBox::No, BoxAnswer::No}};
        break;
    case BoxButtons::YesNoCancel:
        choices = {{QMessageBox::Yes, BoxAnswer::Yes},
                 {QMessageBox::No, BoxAnswer::No},
                 {QMessageBox::Cancel, BoxAnswer::Cancel}};
        break;
    }
    QMessageBox::StandardButtons set;
    for (const ButtonChoice& choice : choices)
        set |= choice.button;
    box.setStandardButtons(set);
    for (const ButtonChoice& choice : choices)
        box.button(choice.button)->setText(BoxButtonText(choice.answer));
    box.setDefaultButton(choices.front().button);
    if (buttons != BoxButtons::YesNo)
        box.setEscapeButton(choices.back().button);

    const int result = box.exec();
    for (const ButtonChoice& choice : choices) {
        if (result == choice.button)
            return choice.answer;
    }
    // Closed without a button: the escape answer; a Yes/No box counts it as No.
    return buttons == BoxButtons::YesNo ? BoxAnswer::No : choices.back().answer;
}

int QtMessageBox::Show(const std::string& text, unsigned style)
{
    BoxButtons buttons = BoxButtons::Ok;
    switch (style & 0xF) {
    case MB_OKCANCEL:
        buttons = BoxButtons::OkCancel;
        break;
    case MB_YESNOCANCEL:
        buttons = BoxButtons::YesNoCancel;
        break;
    case MB_YESNO:
        buttons = BoxButtons::YesNo;
        break;
    default:
        break;
    }
    BoxIcon icon = BoxIcon::None;
    switch (style & 0xF0) {
    case MB_ICONERROR:
        icon = BoxIcon::Error;
        break;
    case MB_ICONQUESTION:
        icon = BoxIcon::Question;
        break;
    case MB_ICONEXCLAMATION:
        icon = BoxIcon::Warning;
        break;
    case MB_ICONINFORMATION:
        icon = BoxIcon::Information;
        break;
    default:
        break;
    }
    return int(ShowMessageBox(m_parent, QString::fromStdString(text), buttons, icon));
}
