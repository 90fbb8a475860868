#include "MessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>
#include <QSpacerItem>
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

// The widest Qt makes a message box on a screen this wide, whatever its layout asks.
int QtMessageBoxWidthLimit(int screenWidth)
{
    return screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
}

QMargins FrameOf(const QWidget* window)
{
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

// The frame the window system draws round the box. Its own is known only once it is shown; until
// then it is taken to be that of the window it belongs to, or of another shown window of the program.
QMargins FrameGuess(const QWidget* box, const QWidget* owner)
{
    if (const QMargins own = FrameOf(box); !own.isNull())
        return own;
    if (owner)
        return FrameOf(owner);
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window != box && window->isVisible())
            if (const QMargins frame = FrameOf(window); !frame.isNull())
                return frame;
    return {};
}

// An empty row under the box's contents, as wide as the title bar needs.
class TitleRoom final : public QSpacerItem
{
public:
    TitleRoom() : QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed) {}
};

// A message box that leaves the window manager room for its whole title, centred on the window it
// belongs to and whole on the screen. Qt sizes the box to its text and allows the title only 50
// pixels more, which left a short message no room for its title. The room is part of the box's own
// layout, so that Qt's sizing, which runs again whenever the layout asks, gives every box the size
// its layout needs. A box must not be sized or placed from its current geometry: a window manager
// reports the sizes and places the box had earlier, while Qt is still sizing it.
class TitledMessageBox final : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::WindowTitleChange)
            ReserveTitleRoom();
        if (event->type() != QEvent::LayoutRequest)
            return QMessageBox::event(event);
        // Qt fits the box to its layout again; the room first, as the frame may be known by now.
        ReserveTitleRoom();
        const QSize before = minimumSize();
        const bool done = QMessageBox::event(event);
        if (isVisible()) {
            KeepOnScreen();
            if (minimumSize() != before)
                Place();
        }
        return done;
    }
    void showEvent(QShowEvent* event) override
    {
        ReserveTitleRoom();
        QMessageBox::showEvent(event);
        KeepOnScreen();
        // Before the box is mapped, so that the window manager gets it at its place.
        if (!event->spontaneous())
            Place();
    }
    void changeEvent(QEvent* event) override
    {
        QMessageBox::changeEvent(event);
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            ReserveTitleRoom();
    }

private:
    QWidget* Owner() const { return parentWidget() ? parentWidget()->window() : nullptr; }
    QRect Area() const
    {
        const QScreen* shownOn = Owner() ? Owner()->screen() : screen();
        return shownOn ? shownOn->availableGeometry() : QRect();
    }

    void ReserveTitleRoom()
    {
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (!grid)
            return;
        const QMargins frame = FrameGuess(this, Owner());
        const int screenWidth = Area().width();
        // Never wider than the screen, frame included, nor than Qt lets the box be.
        const int outer = std::min({MessageBoxTitleWidth(windowTitle(), *style()),
                                    screenWidth - frame.left() - frame.right(), QtMessageBoxWidthLimit(screenWidth)});
        const QMargins margins = contentsMargins() + grid->contentsMargins();
        const int width = std::max(0, outer - margins.left() - margins.right());
        TitleRoom* room = nullptr;
        for (int i = 0; i < grid->count() && !room; ++i)
            room = dynamic_cast<TitleRoom*>(grid->itemAt(i));
        if (!room) {
            room = new TitleRoom;
            grid->addItem(room, grid->rowCount(), 0, 1, -1);
        }
        if (room->sizeHint().width() != width) {
            room->changeSize(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
            grid->invalidate();
        }
    }

    // Qt allows a long title up to a limit of its own, which on a small screen leaves no room for the
    // frame. The height is the layout's for the width left.
    void KeepOnScreen()
    {
        const QMargins frame = FrameGuess(this, Owner());
        const int room = Area().width() - frame.left() - frame.right();
        if (room <= 0 || minimumWidth() <= room)
            return;
        layout()->activate();
        setFixedSize(room, layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(room)
                                                         : layout()->totalMinimumSize().height());
        // As Qt does after sizing the box: the size just set asks for no other.
        QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
    }

    // Centres the box on the window it belongs to (on the screen when none) and keeps its frame on
    // the screen, the title bar first.
    void Place()
    {
        const QRect area = Area();
        const QMargins frame = FrameGuess(this, Owner());
        // The size Qt has fixed, not the box's current one.
        QRect box(QPoint(), minimumSize());
        box.moveCenter(Owner() ? Owner()->geometry().center() : area.center());
        QRect outer = box.marginsAdded(frame);
        if (outer.right() > area.right())
            outer.moveRight(area.right());
        if (outer.bottom() > area.bottom())
            outer.moveBottom(area.bottom());
        if (outer.left() < area.left())
            outer.moveLeft(area.left());
        if (outer.top() < area.top())
            outer.moveTop(area.top());
        setGeometry(outer.marginsRemoved(frame));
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

BoxAnswer ShowMessageBox(QWidget* parent, const QString& text, BoxButtons buttons, BoxIcon icon, bool secondIsDefault)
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
    box.setDefaultButton(choices[secondIsDefault && choices.size() > 1 ? 1 : 0].button);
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
    return int(ShowMessageBox(m_parent, QString::fromStdString(text), buttons, icon, (style & MB_DEFBUTTON2) != 0));
}
