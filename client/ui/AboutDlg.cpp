/*
 * Builds a fixed-size About box with the program icon, a version label, a link label and a
 * read-only credits box whose text comes from CreditsText. DoModal calls OnInitDialog before each
 * run, so the credits box is refilled from the engine credit fixed at construction. Clicking the
 * link sets a flag and accepts the box. Once exec returns, DoModal runs the page opener if one was
 * set, then maps the result to IDOK or IDCANCEL.
 */
#include "AboutDlg.h"

#include "ArtIcons.h"
#include "DialogControls.h"
#include "MessageBox.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

// An empty engineCredit falls back to EngineCredit(). The credit is stored before any widget is
// built, and CreditsText reads it later.
CAboutDlg::CAboutDlg(QWidget* parent, const QString& engineCredit)
    : QDialog(parent), m_engineCredit(engineCredit.isEmpty() ? EngineCredit() : engineCredit)
{
    setWindowTitle(QStringLiteral("关于奎托围棋"));

    auto* icon = NamedControl(new QLabel, 128);
    icon->setPixmap(ProgramIcon().pixmap(48, 48));
    auto* version = new QLabel(QStringLiteral("奎托界面版本 5.00"));
    // The link opens the program's own about page, as the help menu's web-site commands do.
    m_link = NamedControl(new QLabel(QStringLiteral("<a href=\"about.html\">奎托围棋 5</a>")), 2021);
    m_link->setTextFormat(Qt::RichText);
    m_link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_link->setOpenExternalLinks(false);
    m_link->setCursor(Qt::PointingHandCursor);
    // The page opens in the program's help window, which this modal box would block: the box
    // closes first and DoModal opens the page.
    connect(m_link, &QLabel::linkActivated, this, [this] {
        // DoModal reads this flag only after exec returns. Calling accept() makes a link click end
        // the run with IDOK.
        m_pageRequested = true;
        accept();
    });

    m_credits = NamedControl(new QPlainTextEdit, 2051);
    m_credits->setReadOnly(true);
    m_credits->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_credits->setMinimumSize(420, 170);

    auto* buttons = new QDialogButtonBox;
    auto* ok = NamedControl(buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole), IDOK);
    ok->setDefault(true);
    // The button box's accepted signal is wired to accept(), so OK and the link both close the box
    // as Accepted.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    grid->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(version, 0, 1);
    grid->addWidget(m_link, 1, 1);
    grid->addWidget(m_credits, 2, 0, 1, 2);
    grid->addWidget(buttons, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    // SetFixedSize pins the dialog to its layout's size hint, so the box cannot be resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

QString CAboutDlg::EngineCredit()
{
    return QStringLiteral("Tuq：本项目自己编写的蒙特卡洛树搜索围棋引擎 (libtuq)");
}

QString CAboutDlg::CreditsText() const
{
    // The empty QString becomes a blank line between the engine and icon sections.
    const QString lines[] = {
        QStringLiteral("Computer Go Engine"),
        QStringLiteral("Tuq"),
        m_engineCredit,
        QString(),
        QStringLiteral("Toolbar Icons"),
        QStringLiteral("工具栏和菜单的图标是本项目自己的，"),
        QStringLiteral("由构建时的图标生成程序用 QPainter 绘制；"),
        QStringLiteral("棋盘、棋子和声音也都由本项目的生成程序制作，"),
        QStringLiteral("没有使用任何外部的图标集或素材。"),
    };
    QString text;
    // Every line, the last one included, gets "\r\n", so the text ends with one line break.
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

void CAboutDlg::OnInitDialog()
{
    QString text = CreditsText();
    // The edit breaks lines at "\n" alone.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_credits->setPlainText(text);
}

int CAboutDlg::DoModal()
{
    OnInitDialog();
    // Clearing the flag here keeps a click from an earlier run of the same box from reopening the
    // page.
    m_pageRequested = false;
    // Escape, the close button or any other reject maps to IDCANCEL.
    const int result = exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    // With no opener set, a link click only closes the box and returns IDOK.
    if (m_pageRequested && m_openPage)
        m_openPage();
    return result;
}
