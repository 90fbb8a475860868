// The printed page: its layout in device pixels, star points, the title, the move list's end at
// the page's bottom, the page drawn into an image and into a PDF, and print preview from the menu.
#include "../app/AppFixture.h"

#include "BoardPrinter.h"
#include "ColumnLabelInk.h"
#include "CommandIds.h"
#include "CommandRouter.h"
#include "DocumentHost.h"
#include "FakeEngine.h"
#include "GameCollectionEntry.h"
#include "QueltoDoc.h"
#include "StringTable.h"
#include "System.h"

#include <QFile>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QImage>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace {

TEST(BoardPrintLayout, MulDivRoundsToNearest)
{
    const struct {
        int a, b, c, expected;
    } cases[] = {{600, 20, 72, 167}, {600, 18, 72, 150}, {600, 28, 72, 233}, {1, 1, 2, 1},
                 {-1, 1, 2, -1},     {-600, 20, 72, -167}, {5, 1, 0, -1},     {2000000000, 3, 4, 1500000000}};
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(BoardPrintLayout, PageValuesByResolutionAndBoardSize)
{
    const struct {
        int w, h, dpi, n;
        int t, u20, u28, cell, left, top, listTop;
    } cases[] = {
        // A4 at 600 pixels per inch: min(4960 - 334, 7016 - 2330) / 20.
        {4960, 7016, 600, 19, 150, 167, 233, 231, 285, 825, 349 + 231 * 19 + 825},
        {4960, 7016, 600, 9, 150, 167, 233, 462, (4960 - 462 * 9) / 2, 825, 349 + 462 * 9 + 825},
        // A4 at 300: the same page at half the size.
        {2480, 3508, 300, 19, 75, 83, 117, 115, (2480 - 115 * 19) / 2, 412, 175 + 115 * 19 + 412},
        // A landscape page: the height decides the cell.
        {7016, 4960, 600, 13, 150, 167, 233, (4960 - 2330) / 14, (7016 - 187 * 13) / 2, 825, 349 + 187 * 13 + 825},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " n " + std::to_string(c.n));
        const CBoardPrintLayout l = CBoardPrinter::ComputeLayout(c.w, c.h, c.dpi, c.n);
        EXPECT_EQ(l.titleHeight, c.t);
        EXPECT_EQ(l.unit20, c.u20);
        EXPECT_EQ(l.unit28, c.u28);
        EXPECT_EQ(l.cell, c.cell);
        EXPECT_EQ(l.boardLeft, c.left);
        EXPECT_EQ(l.boardTop, c.top);
        EXPECT_EQ(l.boardExtent, c.cell * c.n);
        EXPECT_EQ(l.listTop, c.listTop);
        EXPECT_EQ(l.titleLeft, c.t);
        EXPECT_EQ(l.titleWidth, c.w - 2 * c.t);
        EXPECT_EQ(l.thinPen, std::max(1, c.cell / 28));
        EXPECT_EQ(l.thickPen, std::max(1, c.cell / 16));
    }
    // A page too small for a board draws nothing rather than a negative board.
    EXPECT_EQ(CBoardPrinter::ComputeLayout(10, 10, 600, 19).cell, 0);
}

TEST(BoardPrintLayout, StarPointLinesByBoardSize)
{
    const struct {
        int n;
        std::vector<int> lines;
    } cases[] = {{19, {3, 9, 15}}, {13, {3, 6, 9}}, {15, {3, 7, 11}}, {14, {3, 10}}, {12, {}},
                 {11, {5}},        {9, {4}},        {8, {}},          {2, {}}};
    for (const auto& c : cases)
        EXPECT_EQ(CBoardPrinter::StarLines(c.n), c.lines) << "size " << c.n;
}

TEST(BoardPrintLayout, MoveListWrapsAndStopsAtThePageBottom)
{
    const CBoardPrintLayout l = CBoardPrinter::ComputeLayout(4960, 7016, 600, 19);
    const int u = l.unit20;
    const std::vector<QPoint> all = CBoardPrinter::MoveListPositions(l, 2000);
    ASSERT_FALSE(all.empty());
    EXPECT_LT(all.size(), 2000u);
    EXPECT_EQ(all.front(), QPoint(l.listLeft, l.listTop));
    for (size_t i = 1; i < all.size(); ++i) {
        if (all[i].y() == all[i - 1].y()) {
            EXPECT_EQ(all[i].x(), all[i - 1].x() + 3 * u);
        } else {
            EXPECT_EQ(all[i].y(), all[i - 1].y() + l.unit28);
            EXPECT_EQ(all[i].x(), l.listLeft);
        }
        EXPECT_LE(all[i].x() + 5 * u / 2, l.listLeft + l.titleWidth);
    }
    // The last line fits on the page; one line more would not.
    EXPECT_LE(all.back().y() + l.unit28, l.pageHeight);
    EXPECT_GT(all.back().y() + 2 * l.unit28, l.pageHeight);
    // A short list is placed whole, on one line.
    const std::vector<QPoint> few = CBoardPrinter::MoveListPositions(l, 5);
    ASSERT_EQ(few.size(), 5u);
    EXPECT_EQ(few.back(), QPoint(l.listLeft + 12 * u, l.listTop));
}

// A document over the fake engine.
class PrintedDocument : public ::testing::Test
{
protected:
    void SetUp() override { TestApp(); }

    CFakeEngine engine;
    CScriptedMessageBox messages;
    CScriptedRecordFileDialog dialog;
    CFixedSystem system;
    CMemoryDocumentHost host;
    CQueltoDoc doc{CModelServices{&engine, &messages, &dialog, &system, &host}};

    // A 9x9 record: White captures Black 1 with move 8 and later plays 10 on its point, so the
    // move list has one entry; no stone stands on the screen's star points (2 and 6).
    void LoadSmallGame()
    {
        ASSERT_TRUE(doc.LoadSgfText("(;SZ[9]KM[0]PB[Kuro]PW[]RE[B+R];B[ee];W[ed];B[dc];W[de];B[hh];W[fe];B[bg];"
                                    "W[ef];B[hc];W[ee])"));
        while (doc.GoForward()) {
        }
    }
};

TEST_F(PrintedDocument, TitleNamesWhiteFirstAndAnEmptyNameAsTheStringForIt)
{
    LoadSmallGame();
    CBoardPrinter printer(&doc);
    const QString noName = QString::fromStdString(LoadString(1114));
    ASSERT_FALSE(noName.isEmpty());
    const struct {
        std::string black, white;
        QString firstLine;
    } cases[] = {
        {"Kuro", "", noName + QStringLiteral(" (白)   vs   Kuro (黑)")},
        {"", "Shiro", QStringLiteral("Shiro (白)   vs   ") + noName + QStringLiteral(" (黑)")},
        // Texts are printed as they are: no mnemonic, no second substitution.
        {"A&B", "%1%2", QStringLiteral("%1%2 (白)   vs   A&B (黑)")},
    };
    for (const auto& c : cases) {
        doc.m_header.m_blackName = c.black;
        doc.m_header.m_whiteName = c.white;
        const QStringList lines = printer.TitleText().split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0], c.firstLine);
        EXPECT_EQ(lines[1], QString::fromStdString(doc.GetResultDisplayText()));
    }
}

// The page at 150 pixels per inch into an image: where stones, numbers and star points land.
TEST_F(PrintedDocument, PageDrawnIntoAnImage)
{
    LoadSmallGame();
    doc.m_figureAltMoves.clear(); // built by the print
    QImage page(1240, 1754, QImage::Format_RGB32);
    page.setDotsPerMeterX(5906); // 150 per inch
    page.setDotsPerMeterY(5906);
    page.fill(Qt::white);
    CBoardPrinter printer(&doc);
    printer.SetCoordinateStyle(0);
    {
        QPainter painter(&page);
        printer.Print(painter);
    }
    const CBoardPrintLayout& l = printer.Layout();
    EXPECT_EQ(l.titleHeight, 38);
    EXPECT_EQ(l.boardSize, 9);
    ASSERT_EQ(doc.m_figureAltMoves.size(), 1u);
    EXPECT_EQ(doc.m_figureAltMoves[0].moveNumber, 10);
    EXPECT_EQ(doc.m_figureAltMoves[0].colour, 1);
    EXPECT_EQ(doc.m_figureAltMoves[0].firstMoveNumber, 1);

    auto centre = [&](int x, int y) {
        return QPoint(l.boardLeft + x * l.cell + l.cell / 2, l.boardTop + y * l.cell + l.cell / 2);
    };
    auto grey = [&](QPoint p) { return qGray(page.pixel(p)); };
    // A black stone's rim is black, a white stone's inside is white, an empty point off its lines
    // is white; beside an intersection (off its lines, inside a star point's disc) only a star
    // point is dark: the printed 9x9 board has none at (2, 2) or (6, 6), as the screen would.
    const int rim = l.cell / 2 - l.cell / 24 - l.thinPen - 2;
    const QPoint beside(l.cell / 20, l.cell / 20);
    const QPoint inside(l.cell / 4, l.cell / 4);
    EXPECT_LT(grey(centre(4, 4) + QPoint(0, rim)), 60);  // Black 1, captured, still in the figure
    EXPECT_LT(grey(centre(3, 2) + QPoint(0, rim)), 60);  // Black 3
    EXPECT_GT(grey(centre(4, 3) + inside), 200);          // White 2
    EXPECT_GT(grey(centre(1, 7) + inside), 200);          // empty
    EXPECT_GT(grey(centre(2, 2) + beside), 200);
    EXPECT_GT(grey(centre(6, 6) + beside), 200);
    // The title's second line ends above the column letters, whose band is left empty by it.
    EXPECT_EQ(printer.TitleBottom(), l.boardTop - 6 * l.cell / 8);
    printer.SetCoordinateStyle(-1);
    EXPECT_EQ(printer.TitleBottom(), l.boardTop);
    // The move list: White 10 on Black 1's point, a white stone below the board.
    const QPoint listStone(l.listLeft + l.unit20 / 2, l.listTop + l.unit20 / 2);
    EXPECT_LT(grey(listStone + QPoint(0, l.unit20 / 2 - 1)), 128);  // its rim
    EXPECT_GT(grey(listStone + QPoint(l.unit20 / 4, l.unit20 / 4)), 200);
    EXPECT_TRUE(page.save(ArtifactDir() + QStringLiteral("/print-9x9-150dpi.png")));
}

// The numbered columns (their last digits) print apart on the common pages either way round:
// the ink above the board splits into one part for each column, within its cell, at blank runs a
// quarter of the text's line wide.
TEST_F(PrintedDocument, NumberedColumnsPrintApartOnEveryPage)
{
    ASSERT_TRUE(doc.LoadSgfText("(;SZ[19];B[pd];W[dp])"));
    const struct {
        const char* name;
        QSize page;  // pixels at 150 per inch
    } cases[] = {
        {"a4-portrait", {1240, 1754}},
        {"a4-landscape", {1754, 1240}},
        {"letter-portrait", {1275, 1650}},
        {"letter-landscape", {1650, 1275}},
        // Small pages, whose board leaves cells smaller than the list's text is tall.
        {"a5-portrait", {874, 1240}},
        {"a5-landscape", {1240, 874}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage page(c.page, QImage::Format_RGB32);
        page.setDotsPerMeterX(5906);
        page.setDotsPerMeterY(5906);
        page.fill(Qt::white);
        CBoardPrinter printer(&doc);
        printer.SetCoordinateStyle(1);
        {
            QPainter painter(&page);
            printer.Print(painter);
        }
        const CBoardPrintLayout& l = printer.Layout();
        const int band = 6 * l.cell / 8;
        QImage blank(page.size(), page.format());
        blank.fill(Qt::white);
        const QRect above(l.boardLeft, l.boardTop - band, l.boardExtent, band);
        const std::vector<bool> ink = column_label_ink::InkColumns(page, blank, above);
        // Apart by a quarter of the labels' height at least.
        const int apart = std::min(6 * l.unit20 / 8, band) / 4;
        const auto groups = column_label_ink::InkGroups(ink, apart, above.left());
        ASSERT_EQ(groups.size(), 19u) << column_label_ink::Picture(ink);
        for (int i = 0; i < 19; ++i) {
            EXPECT_GE(groups[i].first, l.boardLeft + i * l.cell) << i;
            EXPECT_LT(groups[i].second, l.boardLeft + (i + 1) * l.cell) << i;
        }
        const QRect top(l.boardLeft - 2 * band, l.boardTop - 2 * band, l.boardExtent + 4 * band, 4 * band);
        EXPECT_TRUE(page.copy(top.intersected(page.rect()))
                        .save(ArtifactDir() + QStringLiteral("/print-columns-%1.png").arg(c.name)));
    }
}

// The whole path: a game of the collection printed to PDF at 600 pixels per inch on A4,
// then turned into PNG with pdftoppm for the eye.
TEST_F(PrintedDocument, GamePrintedToPdfAndRasterised)
{
    // The first game with moves played again on emptied points, so the list below the board
    // has entries.
    size_t chosen = 0;
    for (; chosen < GameCollection().size(); ++chosen) {
        const CGameCollectionEntry& game = GameCollection()[chosen];
        ASSERT_TRUE(LoadCollectionGame(doc, {game.blackNameLatin, game.whiteNameLatin, game.game}));
        doc.BuildKifuFigure();
        if (!doc.m_figureAltMoves.empty())
            break;
    }
    ASSERT_LT(chosen, GameCollection().size());
    const CGameCollectionEntry& game = GameCollection()[chosen];
    const QString pdf = ArtifactDir() + QStringLiteral("/print-collection-game.pdf");
    QFile::remove(pdf);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setResolution(600);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFullPage(true);
    // Qt keeps A4 in whole points (595 x 842), a little narrower than 210 mm.
    EXPECT_NEAR(printer.width(), 4960, 2);
    EXPECT_NEAR(printer.height(), 7016, 2);

    QPainter painter;
    ASSERT_TRUE(painter.begin(&printer));
    CBoardPrinter page(&doc);
    page.SetCoordinateStyle(0);
    page.Print(painter);
    ASSERT_TRUE(painter.end());
    const CBoardPrintLayout& l = page.Layout();
    EXPECT_EQ(l.titleHeight, 150);
    EXPECT_EQ(l.unit20, 167);
    EXPECT_EQ(l.unit28, 233);
    EXPECT_EQ(l.cell, 231);
    EXPECT_EQ(l.boardLeft, (printer.width() - 231 * 19) / 2);
    EXPECT_EQ(l.boardTop, 825);
    EXPECT_EQ(l.pageWidth, printer.width());
    EXPECT_EQ(l.pageHeight, printer.height());
    EXPECT_FALSE(doc.m_figureAltMoves.empty());
    ASSERT_GT(QFile(pdf).size(), 1000);

    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    const QString base = ArtifactDir() + QStringLiteral("/print-collection-game");
    QProcess::execute(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"),
                                 QStringLiteral("-singlefile"), pdf, base});
    QImage png(base + QStringLiteral(".png"));
    ASSERT_FALSE(png.isNull());
    // 100 per inch: A4 is 827 x 1169; the board's first stone of the game (move 1 at the
    // upper right's 4-4 point, q4 from the top is row 3) is black.
    EXPECT_NEAR(png.width(), 827, 1);
    EXPECT_NEAR(png.height(), 1170, 1);
    const double scale = 100.0 / 600.0;
    const int x = game.game.find(";B[") + 3;
    const int col = game.game[x] - 'a', row = game.game[x + 1] - 'a';
    const QPoint rim(int((l.boardLeft + col * l.cell + l.cell / 24 + 8) * scale),
                     int((l.boardTop + row * l.cell + l.cell / 2) * scale));
    EXPECT_LT(qGray(png.pixel(rim)), 80);
}

// Print preview from the File menu opens the preview of the current record.
class PrintCommands : public AppFixture
{
};

TEST_F(PrintCommands, PrintPreviewOpensFromTheMenu)
{
    Start();
    ASSERT_TRUE(started);
    app->Printer().setOutputFormat(QPrinter::PdfFormat);
    ASSERT_TRUE(app->Document()->LoadSgfText(GameCollection()[5].game));
    app->Document()->m_header.m_blackName = "Kuro";
    // The actions follow their rules between commands, as the idle updates would.
    Frame().Router().UpdateAll();
    QAction* action = Frame().Router().Action(ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(Frame().Router().IsEnabled(ID_FILE_PRINT_PREVIEW));
    EXPECT_TRUE(Frame().Router().IsEnabled(ID_FILE_PRINT));
    EXPECT_TRUE(Frame().Router().IsEnabled(ID_FILE_PRINT_SETUP));
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        seen = true;
        preview->resize(700, 900);
        QCoreApplication::processEvents();
        EXPECT_TRUE(preview->grab().save(ArtifactDir() + QStringLiteral("/print-preview.png")));
        preview->reject();
    });
    action->trigger();
    EXPECT_TRUE(seen);
}

// Print asks with the print dialog and prints the page where the printer is set to go; page
// set-up opens its dialog on the same printer.
TEST_F(PrintCommands, PrintAndPageSetupFromTheMenu)
{
    Start();
    ASSERT_TRUE(started);
    QPrinter& printer = app->Printer();
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(app->Document()->LoadSgfText(GameCollection()[1].game));
    Frame().Router().UpdateAll();

    // Cancel prints nothing.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->reject();
    });
    Frame().Router().Action(ID_FILE_PRINT)->trigger();
    EXPECT_FALSE(QFile::exists(pdf));

    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->accept();
    });
    Frame().Router().Action(ID_FILE_PRINT)->trigger();
    EXPECT_GT(QFile(pdf).size(), 1000);

    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPageSetupDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = dialog->printer() == &printer;
        dialog->reject();
    });
    Frame().Router().Action(ID_FILE_PRINT_SETUP)->trigger();
    EXPECT_TRUE(seen);
}

} // namespace
