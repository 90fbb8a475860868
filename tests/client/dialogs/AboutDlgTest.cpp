#include "AboutDlg.h"
#include "DialogTestSupport.h"
#include "MessageBox.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

TEST(AboutDlgTest, CreditsLinesAndNoOutsideAddress)
{
    TestApp();
    CAboutDlg dialog(nullptr, QStringLiteral("引擎的说明"));
    const QString text = dialog.CreditsText();
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 7);
    EXPECT_EQ(lines[0], QStringLiteral("Computer Go Engine"));
    EXPECT_EQ(lines[2], QStringLiteral("引擎的说明"));
    EXPECT_TRUE(lines[3].isEmpty());
    EXPECT_EQ(lines[4], QStringLiteral("Toolbar Icons"));
    for (const char* address : {"http", "www.", ".com", ".org", ".net"})
        EXPECT_FALSE(text.contains(QLatin1String(address), Qt::CaseInsensitive)) << address;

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
    QTimer::singleShot(0, &dialog, [&] {
        SaveScreenshot(dialog, QStringLiteral("dialog100_about"));
        ExpectNoClippedText(dialog);
        Control<QPushButton>(dialog, IDOK)->click();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

} // namespace
