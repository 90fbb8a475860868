// CBoardPrinter: one printed page of the current position: a title with the players and the
// result, the board as a numbered figure (each stone carries the number of the move that placed
// it), and below it the moves played on points that already hold a numbered stone. The page is
// laid out in the device's own pixels from its size and resolution, so it looks the same on any
// printer or PDF.
#pragma once

#include <QFont>
#include <QPoint>
#include <QString>
#include <vector>

class CQueltoDoc;
class QPainter;
class QPrinter;
class QPrintPreviewDialog;
class QWidget;

// Rounded a * b / c, as the layout's point sizes need it (-1 when c is 0).
int MulDiv(int a, int b, int c);

// The page's layout in device pixels.
struct CBoardPrintLayout {
    int pageWidth = 0;
    int pageHeight = 0;
    int titleHeight = 0; // 18 points
    int unit20 = 0;      // 20 points: the move list's stones
    int unit28 = 0;      // 28 points: the move list's lines
    int boardSize = 0;
    int cell = 0;
    int boardLeft = 0;
    int boardTop = 0;
    int boardExtent = 0;
    int titleLeft = 0;
    int titleTop = 0;
    int titleWidth = 0;
    int listLeft = 0;
    int listTop = 0;
    int thinPen = 0;
    int thickPen = 0;
};

class CBoardPrinter
{
public:
    explicit CBoardPrinter(CQueltoDoc* document);
    ~CBoardPrinter();
    CBoardPrinter(const CBoardPrinter&) = delete;
    CBoardPrinter& operator=(const CBoardPrinter&) = delete;

    // -1: no coordinates; 0: letters across and numbers from the bottom; 1: numbers both ways.
    void SetCoordinateStyle(int style) { m_coordinateStyle = style; }
    int CoordinateStyle() const { return m_coordinateStyle; }

    // Lays out and draws the page on the painter's device (its printable area, from (0, 0)).
    void Print(QPainter& painter);
    const CBoardPrintLayout& Layout() const { return m_layout; }

    static CBoardPrintLayout ComputeLayout(int pageWidth, int pageHeight, int pixelsPerInchY, int boardSize);
    // The lines (from 0) that carry star points on the printed board of size n, in both directions.
    static std::vector<int> StarLines(int boardSize);
    // Where the first entries of a move list of count entries go; the list ends at the last line
    // that fits on the page.
    static std::vector<QPoint> MoveListPositions(const CBoardPrintLayout& layout, int count);
    // "White (白)   vs   Black (黑)", an empty name as string 1114, then the result on a second line.
    QString TitleText() const;
    // Where the title's box ends: the board's top, or above the column letters when they print.
    int TitleBottom() const;

    // Entry points for the view's print commands. The document's current position is printed.
    // Prints one page on printer at once; false when the printer cannot be opened.
    static bool PrintDocument(CQueltoDoc& document, QPrinter& printer, int coordinateStyle);
    // The print dialog, then the page; false when cancelled or not printed.
    static bool PrintWithDialog(CQueltoDoc& document, QPrinter& printer, int coordinateStyle, QWidget* parent);
    // A print preview of the page, not yet shown; the caller owns it.
    static QPrintPreviewDialog* CreatePrintPreview(CQueltoDoc& document, QPrinter& printer, int coordinateStyle,
                                                   QWidget* parent);
    // The preview, shown modally.
    static void PrintPreview(CQueltoDoc& document, QPrinter& printer, int coordinateStyle, QWidget* parent);
    // The page set-up dialog for printer; false when cancelled.
    static bool PageSetup(QPrinter& printer, QWidget* parent);

private:
    void CreateFonts();
    void DrawTitle(QPainter& painter);
    void DrawCoordinates(QPainter& painter);
    void DrawGrid(QPainter& painter);
    void DrawStarPoints(QPainter& painter);
    void DrawStones(QPainter& painter);
    void DrawStone(QPainter& painter, int x, int y, int colour, int number);
    void DrawAltMoves(QPainter& painter);

    CQueltoDoc* m_document;
    int m_coordinateStyle = 0;
    CBoardPrintLayout m_layout;
    QFont m_titleFont;
    QFont m_boardNumberFonts[3];
    QFont m_listNumberFonts[3];
    QFont m_listTextFont;
    QFont m_coordinateFont;
};
