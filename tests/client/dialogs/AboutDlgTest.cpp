/*
 * Checks the about box: the credits text it builds, the read-only control that shows that text,
 * the version label, and the link that closes the box and hands off to a page opener the test
 * injects. Each modal run is driven by a zero-delay timer. The timer does its checks inside
 * DoModal's event loop and then closes the dialog, so DoModal returns and the test goes on.
 */
#include "AboutDlg.h"
#include "DialogTestSupport.h"
#include "MessageBox.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

TEST(AboutDlgTest, CreditsLinesAndNoOutsideAddress)
{
    TestApp();
    CAboutDlg dialog(nullptr, QStringLiteral("引擎的说明"));
    const QString text = dialog.CreditsText();
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    // Because the text ends in CRLF, the split leaves an empty last element, so seven parts means
    // at least six real lines.
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 7);
    EXPECT_EQ(lines[0], QStringLiteral("Computer Go Engine"));
    EXPECT_EQ(lines[2], QStringLiteral("引擎的说明"));
    EXPECT_TRUE(lines[3].isEmpty());
    EXPECT_EQ(lines[4], QStringLiteral("Toolbar Icons"));
    for (const char* address : {"http", "www.", ".com", ".org", ".net"})
        EXPECT_FALSE(text.contains(QLatin1String(address), Qt::CaseInsensitive)) << address;

    // The control must hold the same text with each CRLF turned into a single LF.
    dialog.OnInitDialog();
    auto* credits = Control<QPlainTextEdit>(dialog, 2051);
    EXPECT_TRUE(credits->isReadOnly());
    EXPECT_EQ(credits->toPlainText(), QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

TEST(AboutDlgTest, EngineCreditByDefaultAndScreenshot)
{
    TestApp();
    CAboutDlg dialog;
    EXPECT_TRUE(dialog.CreditsText().contains(CAboutDlg::EngineCredit()));
    bool versionShown = false;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        versionShown |= label->text() == QStringLiteral("奎托界面版本 5.00");
    EXPECT_TRUE(versionShown);
    // The screenshot and the clipping check need the dialog shown, which it is only once DoModal
    // runs. Clicking OK last ends the loop so the test cannot hang.
    QTimer::singleShot(0, &dialog, [&] {
        SaveScreenshot(dialog, QStringLiteral("dialog100_about"));
        ExpectNoClippedText(dialog);
        Control<QPushButton>(dialog, IDOK)->click();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

// Clicking the link (control 2021) closes the box and opens the program's own about page.
TEST(AboutDlgTest, LinkClosesTheBoxAndOpensTheAboutPage)
{
    TestApp();
    CAboutDlg dialog;
    int opened = 0;
    dialog.SetPageOpener([&] { ++opened; });
    QTimer::singleShot(0, &dialog, [&] {
        auto* link = Control<QLabel>(dialog, 2021);
        EXPECT_TRUE(link->text().contains(QStringLiteral("href=\"about.html\"")));
        EXPECT_FALSE(link->openExternalLinks());
        EXPECT_EQ(opened, 0);
        // The point lies two characters' width into the label's text, at half its height, so the
        // click lands on the link text and not on empty label space.
        const QPoint onText(link->contentsRect().left() + link->fontMetrics().horizontalAdvance(QStringLiteral("奎托")),
                            link->height() / 2);
        QTest::mouseClick(link, Qt::LeftButton, {}, onText);
        if (dialog.isVisible())
            dialog.reject(); // the click missed: fail instead of waiting
    });
    dialog.DoModal();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(opened, 1);
    // Closed with OK instead, nothing opens.
    QTimer::singleShot(0, &dialog, [&] { Control<QPushButton>(dialog, IDOK)->click(); });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(opened, 1);
}

} // namespace
