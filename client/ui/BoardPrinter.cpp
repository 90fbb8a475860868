/*
 * Prints one page of the current position. Print builds the document's kifu figure, computes a
 * layout from the device's pixel size and vertical resolution, and builds fonts scaled to that
 * layout. It then draws, in order, the title, the coordinates, the grid, the star points, the
 * numbered stones and the list of moves played on occupied points. ComputeLayout, StarLines and
 * MoveListPositions are pure static helpers. The static entry points pair a painter or dialog with
 * a short-lived CBoardPrinter.
 */
#include "BoardPrinter.h"

#include "QueltoDoc.h"
#include "UiText.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

constexpr int IDS_NO_NAME = 1114;
constexpr int IDS_PRINT_TITLE = 1215;

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kGrey(128, 128, 128);

// A sans face whose line (ascent + descent) is height pixels and whose digits are about width
// pixels wide (0: the face's own width).
QFont MakeFont(int height, int width, int weight)
{
    // The face is probed at 100 pixels and scaled from there. Example: if the probe's line
    // measures 116 pixels, a height of 30 gives a pixel size of 30 × 100 / 116 = 25. The digit
    // width is scaled by the same ratio, and the stretch brings it toward width, clamped to 50–200
    // percent.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setPixelSize(100);
    const QFontMetricsF probe(font);
    const qreal line = probe.ascent() + probe.descent();
    // max(1, height) and the line > 0 guard keep the pixel size at least 1 for zero or degenerate
    // input.
    const int pixelSize = std::max(1, static_cast<int>(std::max(1, height) * 100.0 / (line > 0 ? line : 100.0)));
    const qreal digit = probe.horizontalAdvance(QStringLiteral("0")) * pixelSize / 100.0;
    font.setPixelSize(pixelSize);
    if (width > 0 && digit > 0)
        font.setStretch(std::clamp(static_cast<int>(100.0 * width / digit), 50, 200));
    return font;
}

// The font of a number's length: one digit, two, or three and more.
int FontIndex(const QString& text)
{
    // "7" gives 0, "42" gives 1, and "123" gives 2. An empty string also gives 0.
    return text.size() <= 1 ? 0 : (text.size() == 2 ? 1 : 2);
}

void DrawCentred(QPainter& painter, const QRect& box, const QString& text, const QFont& font, const QColor& colour)
{
    painter.setFont(font);
    painter.setPen(colour);
    // TextDontClip lets a wide number spill past its box instead of being cut.
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, text);
}

} // namespace

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    // The product is formed in 64 bits, so a * b cannot overflow before the division.
    const int64_t product = static_cast<int64_t>(a) * b;
    const bool negative = (product < 0) != (c < 0);
    // Adding half the divisor to the magnitude rounds half away from zero. Example: MulDiv(96, 20,
    // 72) = (1920 + 36) / 72 = 27. The sign is applied afterwards.
    const int64_t magnitude = (std::llabs(product) + std::llabs(static_cast<int64_t>(c)) / 2) /
                              std::llabs(static_cast<int64_t>(c));
    return static_cast<int>(negative ? -magnitude : magnitude);
}

CBoardPrinter::CBoardPrinter(CQueltoDoc* document) : m_document(document)
{
}

CBoardPrinter::~CBoardPrinter() = default;

CBoardPrintLayout CBoardPrinter::ComputeLayout(int w, int h, int p, int n)
{
    CBoardPrintLayout l;
    l.pageWidth = w;
    l.pageHeight = h;
    // Example with a 4800 × 6600 page at 600 dpi and a 19-line board: titleHeight 150, unit20 167,
    // unit28 233. The cell is min(4800 − 334, 6600 − 2330) / 20 = 213, boardLeft is (4800 − 4047)
    // / 2 = 376, and boardTop is 825.
    l.titleHeight = MulDiv(p, 18, 72);
    l.unit20 = MulDiv(p, 20, 72);
    l.unit28 = MulDiv(p, 28, 72);
    l.boardSize = n;
    // Dividing by n + 1 leaves one cell of slack across the board. Ten unit28 lines of height are
    // reserved for the title and the move list. max(0, …) keeps the cell non-negative on a page
    // too small for them.
    l.cell = std::max(0, std::min(w - 2 * l.unit20, h - 10 * l.unit28) / (n + 1));
    l.boardLeft = (w - l.cell * n) / 2;
    l.boardExtent = l.cell * n;
    l.boardTop = (l.titleHeight * 11) / 2;
    l.titleLeft = l.titleHeight;
    l.titleTop = l.titleHeight;
    l.titleWidth = w - 2 * l.titleHeight;
    l.listLeft = l.titleHeight;
    // In the example above, listTop is 349 + 4047 + 825 = 5221, and the pens are 213 / 28 = 7 and
    // 213 / 16 = 13 pixels.
    l.listTop = (3 * l.unit28) / 2 + l.boardExtent + l.boardTop;
    l.thinPen = std::max(1, l.cell / 28);
    l.thickPen = std::max(1, l.cell / 16);
    return l;
}

std::vector<int> CBoardPrinter::StarLines(int n)
{
    std::vector<int> lines;
    // A size of 19 gives 3, 9, 15, and 13 gives 3, 6, 9. An odd size under 13 gives only its
    // centre, such as 4 for 9. An even size under 13 gives none, and 14 gives 3 and 10.
    if (n >= 13)
        lines.push_back(3);
    if (n % 2 == 1)
        lines.push_back((n - 1) / 2);
    if (n >= 13)
        lines.push_back(n - 4);
    return lines;
}

std::vector<QPoint> CBoardPrinter::MoveListPositions(const CBoardPrintLayout& l, int count)
{
    std::vector<QPoint> positions;
    int x = l.listLeft;
    int y = l.listTop;
    for (int i = 0; i < count; ++i) {
        // An entry needs 2.5 units, and entries are placed 3 units apart. Example: titleWidth 4500
        // and unit20 167 give offsets 0 to 4008, so nine entries per line.
        if (l.listLeft + l.titleWidth < x + 5 * l.unit20 / 2) {
            y += l.unit28;
            x = l.listLeft;
            // The list stops at the first line whose bottom would pass the page, so fewer
            // positions than count may come back.
            if (l.pageHeight < y + l.unit28)
                break;
        }
        positions.emplace_back(x, y);
        x += 3 * l.unit20;
    }
    return positions;
}

QString CBoardPrinter::TitleText() const
{
    auto name = [](const std::string& text) {
        // An empty player name prints as string 1114.
        return text.empty() ? UiString(IDS_NO_NAME) : QString::fromStdString(text);
    };
    // Replaced in one pass, so a name holding "%1" or "%2" stays as it is.
    const QString format = UiString(IDS_PRINT_TITLE);
    const QString black = name(m_document->m_header.m_blackName);
    const QString white = name(m_document->m_header.m_whiteName);
    QString title;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] == QLatin1Char('%') && i + 1 < format.size() &&
            (format[i + 1] == QLatin1Char('1') || format[i + 1] == QLatin1Char('2'))) {
            title += format[i + 1] == QLatin1Char('1') ? black : white;
            ++i;
        } else {
            title += format[i];
        }
    }
    return title + QLatin1Char('\n') + QString::fromStdString(m_document->GetResultDisplayText());
}

void CBoardPrinter::CreateFonts()
{
    const CBoardPrintLayout& l = m_layout;
    // The title uses the application's QMessageBox font, resized to titleHeight pixels.
    m_titleFont = QApplication::font("QMessageBox");
    m_titleFont.setPixelSize(std::max(1, l.titleHeight));
    // Longer numbers get narrower digits so they stay inside a stone: 2c/7 for one digit, 2c/8 for
    // two, 2c/10 for three or more.
    const int divisors[3] = {7, 8, 10};
    for (int i = 0; i < 3; ++i) {
        m_boardNumberFonts[i] = MakeFont(6 * l.cell / 8, (2 * l.cell) / divisors[i], QFont::Black);
        m_listNumberFonts[i] = MakeFont(6 * l.unit20 / 8, (2 * l.unit20) / divisors[i], QFont::Black);
    }
    m_listTextFont = MakeFont(6 * l.unit20 / 8, 0, QFont::Normal);
    // The list's text, but never taller than the band the labels stand in: a small page leaves the
    // board cells smaller than the list's text is tall, and labels of that size would run together.
    m_coordinateFont = MakeFont(std::min(6 * l.unit20 / 8, 6 * l.cell / 8), 0, QFont::Normal);
}

void CBoardPrinter::Print(QPainter& painter)
{
    QPaintDevice* device = painter.device();
    if (!device || !m_document)
        return;
    // The figure must be built before DrawStones and DrawAltMoves read the document's m_figure
    // arrays.
    m_document->BuildKifuFigure();
    m_layout =
        ComputeLayout(device->width(), device->height(), device->logicalDpiY(), m_document->m_header.m_boardSize);
    CreateFonts();

    // save() and restore() leave the caller's painter state as it was.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QPen(kBlack, m_layout.thinPen));
    DrawTitle(painter);
    // The coordinates lie outside the grid's white square, so drawing them first is harmless. The
    // stones come after the grid and star points so they cover the lines.
    DrawCoordinates(painter);
    DrawGrid(painter);
    DrawStarPoints(painter);
    DrawStones(painter);
    DrawAltMoves(painter);
    painter.restore();
}

int CBoardPrinter::TitleBottom() const
{
    // The title ends above the column letters, which on large cells (small boards) would
    // otherwise print over its second line.
    const int band = m_coordinateStyle == -1 ? 0 : 6 * m_layout.cell / 8;
    return std::max(m_layout.titleTop, m_layout.boardTop - band);
}

void CBoardPrinter::DrawTitle(QPainter& painter)
{
    const CBoardPrintLayout& l = m_layout;
    const QRect box(l.titleLeft, l.titleTop, l.titleWidth, TitleBottom() - l.titleTop);
    painter.setFont(m_titleFont);
    painter.setPen(kBlack);
    painter.drawText(box, Qt::AlignCenter | Qt::TextDontClip, TitleText());
}

void CBoardPrinter::DrawCoordinates(QPainter& painter)
{
    if (m_coordinateStyle == -1)
        return;
    const CBoardPrintLayout& l = m_layout;
    const int n = l.boardSize;
    const int c = l.cell;
    const int band = 6 * c / 8;
    for (int i = 0; i < n; ++i) {
        const QString text = m_coordinateStyle == 1 ? QString::number((i + 1) % 10)
                                                    : QString(QChar('A' + i + (i >= 8 ? 1 : 0)));
        const int left = l.boardLeft + i * c;
        DrawCentred(painter, QRect(left, l.boardTop - band, c, band), text, m_coordinateFont, kGrey);
        DrawCentred(painter, QRect(left, l.boardTop + l.boardExtent, c, band), text, m_coordinateFont, kGrey);
    }
    // The side bands are 1.5 times as wide as the top band, which gives room for two-digit row
    // numbers.
    const int e = band * 3 / 2;
    for (int j = 0; j < n; ++j) {
        // Style 0 counts rows from the bottom, so the top row prints n. Style 1 counts from the
        // top.
        const QString text = QString::number(m_coordinateStyle == 1 ? j + 1 : n - j);
        const int top = l.boardTop + j * c;
        DrawCentred(painter, QRect(l.boardLeft - e, top, e, c), text, m_coordinateFont, kGrey);
        DrawCentred(painter, QRect(l.boardLeft + l.boardExtent, top, e, c), text, m_coordinateFont, kGrey);
    }
}

void CBoardPrinter::DrawGrid(QPainter& painter)
{
    const CBoardPrintLayout& l = m_layout;
    const int n = l.boardSize;
    // The lines run through the cell centres. The border is a thick white-filled square, and the n
    // − 2 inner lines each way are thin.
    const int x0 = l.boardLeft + l.cell / 2;
    const int y0 = l.boardTop + l.cell / 2;
    const int length = (n - 1) * l.cell;
    painter.setPen(QPen(kBlack, l.thickPen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(kWhite);
    painter.drawRect(x0, y0, length, length);
    painter.setPen(QPen(kBlack, l.thinPen, Qt::SolidLine, Qt::FlatCap));
    for (int k = 1; k <= n - 2; ++k) {
        painter.drawLine(x0, y0 + k * l.cell, x0 + length, y0 + k * l.cell);
        painter.drawLine(x0 + k * l.cell, y0, x0 + k * l.cell, y0 + length);
    }
}

void CBoardPrinter::DrawStarPoints(QPainter& painter)
{
    const CBoardPrintLayout& l = m_layout;
    const int r = std::max(1, l.cell / 10);
    const std::vector<int> lines = StarLines(l.boardSize);
    painter.setPen(QPen(kBlack, l.thinPen));
    painter.setBrush(kBlack);
    for (int a : lines) {
        for (int b : lines) {
            // The point is the centre of the cell on line a and line b.
            const int cx = l.boardLeft + (l.cell + 1) / 2 + a * l.cell;
            const int cy = l.boardTop + (l.cell + 1) / 2 + b * l.cell;
            painter.drawEllipse(QRect(cx - r, cy - r, 2 * r, 2 * r));
        }
    }
}

void CBoardPrinter::DrawStones(QPainter& painter)
{
    // The figure arrays are read for at most 19 rows and columns.
    const int n = std::min(m_layout.boardSize, 19);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            DrawStone(painter, x, y, m_document->m_figureColour[y][x], m_document->m_figureNumber[y][x]);
}

void CBoardPrinter::DrawStone(QPainter& painter, int x, int y, int colour, int number)
{
    // Colour 2 is a black stone with a white number and 1 is a white stone with a black number.
    // Any other value draws nothing.
    if (colour != 1 && colour != 2)
        return;
    const CBoardPrintLayout& l = m_layout;
    // The inset leaves a small gap between stones on neighbouring points.
    const int inset = l.cell / 24;
    const QRect box(l.boardLeft + x * l.cell + inset, l.boardTop + y * l.cell + inset, l.cell - 2 * inset,
                    l.cell - 2 * inset);
    painter.setPen(QPen(kBlack, l.thinPen));
    painter.setBrush(colour == 2 ? kBlack : kWhite);
    painter.drawEllipse(box);
    // A number of 0 or less draws a plain stone.
    const QString text = number > 0 ? QString::number(number) : QString();
    if (!text.isEmpty())
        DrawCentred(painter, box, text, m_boardNumberFonts[FontIndex(text)], colour == 2 ? kWhite : kBlack);
}

void CBoardPrinter::DrawAltMoves(QPainter& painter)
{
    const CBoardPrintLayout& l = m_layout;
    const int u = l.unit20;
    painter.setPen(QPen(kBlack, 1, Qt::DotLine));
    // A dotted rule half a unit above the list separates it from the board.
    painter.drawLine(l.listLeft, l.listTop - u / 2, l.listLeft + l.titleWidth, l.listTop - u / 2);

    const std::vector<CAltMove>& moves = m_document->m_figureAltMoves;
    const std::vector<QPoint> positions = MoveListPositions(l, static_cast<int>(moves.size()));
    // The loop runs over positions, not moves, so entries that do not fit on the page are dropped.
    for (size_t i = 0; i < positions.size(); ++i) {
        const CAltMove& move = moves[i];
        const QPoint at = positions[i];
        const QRect stone(at.x(), at.y(), u, u);
        painter.setPen(QPen(kBlack, l.thinPen));
        painter.setBrush(move.colour == 2 ? kBlack : kWhite);
        painter.drawEllipse(stone);
        const QString number = QString::number(move.moveNumber);
        DrawCentred(painter, stone, number, m_listNumberFonts[FontIndex(number)],
                    move.colour == 2 ? kWhite : kBlack);
        // The number of the stone it was played on, beside it.
        const QRect beside(at.x() + u + u / 8, at.y(), 2 * u - u / 8, u);
        painter.setFont(m_listTextFont);
        painter.setPen(kBlack);
        painter.drawText(beside, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
                         QString::number(move.firstMoveNumber));
    }
}

bool CBoardPrinter::PrintDocument(CQueltoDoc& document, QPrinter& printer, int coordinateStyle)
{
    QPainter painter;
    // Returns false when the painter cannot begin on the printer. Otherwise it returns end()'s
    // result.
    if (!painter.begin(&printer))
        return false;
    CBoardPrinter page(&document);
    page.SetCoordinateStyle(coordinateStyle);
    page.Print(painter);
    return painter.end();
}

bool CBoardPrinter::PrintWithDialog(CQueltoDoc& document, QPrinter& printer, int coordinateStyle, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return PrintDocument(document, printer, coordinateStyle);
}

QPrintPreviewDialog* CBoardPrinter::CreatePrintPreview(CQueltoDoc& document, QPrinter& printer, int coordinateStyle,
                                                       QWidget* parent)
{
    auto* preview = new QPrintPreviewDialog(&printer, parent);
    QObject::connect(preview, &QPrintPreviewDialog::paintRequested, preview,
                     [&document, coordinateStyle](QPrinter* target) {
                         QPainter painter(target);
                         CBoardPrinter page(&document);
                         page.SetCoordinateStyle(coordinateStyle);
                         page.Print(painter);
                     });
    return preview;
}

void CBoardPrinter::PrintPreview(CQueltoDoc& document, QPrinter& printer, int coordinateStyle, QWidget* parent)
{
    // The unique_ptr deletes the preview once exec returns, since CreatePrintPreview hands
    // ownership to the caller.
    std::unique_ptr<QPrintPreviewDialog> preview(CreatePrintPreview(document, printer, coordinateStyle, parent));
    preview->exec();
}

bool CBoardPrinter::PageSetup(QPrinter& printer, QWidget* parent)
{
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}
