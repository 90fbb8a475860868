#include "MessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <algorithm>

namespace {

// The width a window manager's title bar needs to show the title whole, beside the window's icon
// and its three buttons.
int MessageBoxTitleWidth(const QString& title, const QStyle& style)
{
    // There is no asking the window manager for its title font: Qt's title-bar font (the
    // application's unless a platform theme says otherwise), bold as most managers draw the
    // active window's title.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    // The window's icon and its three buttons, each a square as high as a title bar, and half a
    // square of space either side of the title.
    const int square = std::max(style.pixelMetric(QStyle::PM_TitleBarHeight), metrics.height() * 3 / 2);
    return metrics.horizontalAdvance(title) + 5 * square;
}

// A message box that leaves the window manager room for its whole title. Qt sizes the box to its
// text and allows the title only 50 pixels more, which left a short message no room for its title.
class TitledMessageBox final : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    // Qt fits the box again on these; the title's width is put back after it.
    bool event(QEvent* event) override
    {
        const bool done = QMessageBox::event(event);
        if (event->type() == QEvent::LayoutRequest)
            FitTitle();
        return done;
    }
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        FitTitle();
    }
    void changeEvent(QEvent* event) override
    {
        QMessageBox::changeEvent(event);
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            FitTitle();
    }

private:
    void FitTitle()
    {
        if (!isVisible())
            return;
        const int frame = frameGeometry().width() - width();
        const int room = screen()->availableGeometry().width() - frame;
        // Qt's own width may leave no room for the frame on a small screen.
        const int wanted = std::min(std::max(width(), MessageBoxTitleWidth(windowTitle(), *style())), room);
        if (wanted == width())
            return;
        const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(wanted) : this->height();
        setFixedSize(wanted, height);
        // As Qt does after sizing the box: the size just set asks for no other.
        QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
    }
};

} // namespace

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
    TitledMessageBox box(parent);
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
