/*
 * Draws command and program icons with QPainter in a 16-unit square scaled to the pixmap size, so
 * each shape is described once and rendered at any size. Draw maps a command id to shapes built
 * from four helpers: a shaded stone, a triangle, a vertical arrow and a small board. CommandIcon
 * renders each id at 16 and 32 pixels, and ProgramIcon renders one fixed picture at four sizes. An
 * id Draw does not handle yields a null pixmap and then an empty QIcon, so a caller can tell that
 * no icon exists.
 */
#include "CommandIcons.h"

#include "CommandIds.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QRadialGradient>

namespace {

// Everything is drawn on a 16-unit grid and scaled.
void Stone(QPainter& p, QPointF centre, double r, bool black)
{
    // The gradient's centre is a third of the radius up and left of the stone's centre, with a
    // radius of 1.3 r, so the light spot sits upper left and the darkest tone reaches the rim.
    QRadialGradient g(centre - QPointF(r / 3, r / 3), r * 1.3);
    if (black) {
        g.setColorAt(0, QColor(110, 110, 110));
        g.setColorAt(1, QColor(10, 10, 10));
        p.setPen(QPen(QColor(0, 0, 0), 0.6));
    } else {
        g.setColorAt(0, QColor(255, 255, 255));
        g.setColorAt(1, QColor(190, 190, 190));
        p.setPen(QPen(QColor(90, 90, 90), 0.6));
    }
    p.setBrush(g);
    p.drawEllipse(centre, r, r);
}

void Triangle(QPainter& p, double x, double y, double w, double h, bool right, QColor colour)
{
    QPolygonF t;
    // A right-pointing triangle has its apex at (x + w, y + h / 2); a left-pointing one has its
    // apex on the left edge at the same height.
    if (right)
        t << QPointF(x, y) << QPointF(x + w, y + h / 2) << QPointF(x, y + h);
    else
        t << QPointF(x + w, y) << QPointF(x, y + h / 2) << QPointF(x + w, y + h);
    // The outline is the fill colour darkened with darker(150), as in VerticalArrow and the
    // navigation bars.
    p.setPen(QPen(colour.darker(150), 0.6));
    p.setBrush(colour);
    p.drawPolygon(t);
}

void VerticalArrow(QPainter& p, bool down, QColor colour)
{
    QPolygonF a;
    // A seven-point outline: a shaft from x 6 to 10 and a head from x 3 to 13, with its tip at y
    // 14 pointing down or at y 2 pointing up.
    if (down)
        a << QPointF(6, 2) << QPointF(10, 2) << QPointF(10, 8) << QPointF(13, 8) << QPointF(8, 14)
          << QPointF(3, 8) << QPointF(6, 8);
    else
        a << QPointF(6, 14) << QPointF(10, 14) << QPointF(10, 8) << QPointF(13, 8) << QPointF(8, 2)
          << QPointF(3, 8) << QPointF(6, 8);
    p.setPen(QPen(colour.darker(150), 0.6));
    p.setBrush(colour);
    p.drawPolygon(a);
}

void Board(QPainter& p)
{
    p.setPen(QPen(QColor(120, 80, 30), 0.6));
    p.setBrush(QColor(222, 178, 100));
    // A 13-unit square with three lines each way at 4.5, 8 and 11.5, which leaves a 3 x 3 grid of
    // crossings.
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(QColor(90, 60, 20), 0.5));
    for (double v : {4.5, 8.0, 11.5}) {
        p.drawLine(QPointF(v, 2), QPointF(v, 14));
        p.drawLine(QPointF(2, v), QPointF(14, v));
    }
}

bool Draw(QPainter& p, int id)
{
    // Returns false for an id it does not draw, leaving the pixmap transparent.
    const QColor blue(40, 100, 200);
    const QColor green(30, 150, 60);
    switch (id) {
    case ID_GAME_NEW:
        Board(p);
        Stone(p, {8, 8}, 3.2, true);
        return true;
    case ID_GAME_NEW_LEVEL:
        Board(p);
        Stone(p, {8, 8}, 3.2, false);
        // A red plus sign in the top-right corner, over the white stone.
        p.setPen(QPen(QColor(200, 40, 40), 1.4));
        p.drawLine(QPointF(11, 2), QPointF(11, 6));
        p.drawLine(QPointF(9, 4), QPointF(13, 4));
        return true;
    case ID_FILE_OPEN: {
        p.setPen(QPen(QColor(150, 110, 20), 0.7));
        p.setBrush(QColor(240, 200, 90));
        p.drawRect(QRectF(1.5, 4.5, 12, 9));
        p.setBrush(QColor(250, 225, 130));
        QPolygonF flap;
        flap << QPointF(3, 7.5) << QPointF(15, 7.5) << QPointF(13, 13.5) << QPointF(1.5, 13.5);
        p.drawPolygon(flap);
        p.drawRect(QRectF(1.5, 3, 5, 1.5));
        return true;
    }
    case ID_FILE_SAVE:
        p.setPen(QPen(QColor(20, 40, 100), 0.7));
        p.setBrush(QColor(60, 90, 170));
        p.drawRect(QRectF(2, 2, 12, 12));
        p.setBrush(QColor(245, 245, 245));
        p.drawRect(QRectF(4, 2, 8, 5));
        p.setBrush(QColor(180, 180, 190));
        p.drawRect(QRectF(5, 10, 6, 4));
        return true;
    case ID_FILE_PRINT:
        p.setPen(QPen(QColor(60, 60, 60), 0.7));
        p.setBrush(QColor(255, 255, 255));
        p.drawRect(QRectF(4, 1.5, 8, 5));
        p.setBrush(QColor(150, 150, 160));
        p.drawRect(QRectF(1.5, 6, 13, 6));
        p.setBrush(QColor(255, 255, 255));
        p.drawRect(QRectF(4, 10, 8, 4.5));
        return true;
    case ID_GAME_PASS: {
        p.setPen(QPen(blue, 1.6));
        p.setBrush(Qt::NoBrush);
        QPainterPath path;
        path.moveTo(3, 12);
        path.cubicTo(3, 5, 8, 4, 12, 5);
        p.drawPath(path);
        // The arrow head is placed at the right end of the curve; undo mirrors this with a
        // left-pointing head at the left end.
        Triangle(p, 10, 2, 5, 6, true, blue);
        return true;
    }
    case ID_GAME_UNDO: {
        p.setPen(QPen(blue, 1.6));
        p.setBrush(Qt::NoBrush);
        QPainterPath path;
        path.moveTo(13, 13);
        path.cubicTo(14, 6, 9, 4, 5, 5.5);
        p.drawPath(path);
        Triangle(p, 1, 2.5, 5, 6, false, blue);
        return true;
    }
    case ID_GAME_RESIGN:
        p.setPen(QPen(QColor(80, 60, 40), 1.2));
        p.drawLine(QPointF(3.5, 1.5), QPointF(3.5, 15));
        p.setPen(QPen(QColor(120, 120, 120), 0.6));
        p.setBrush(QColor(255, 255, 255));
        p.drawRect(QRectF(4, 2, 10, 7));
        return true;
    case ID_GAME_ESTIMATE:
        p.setPen(QPen(QColor(60, 60, 60), 0.6));
        p.setBrush(QColor(30, 30, 30));
        // One half is dark and the other light, side by side.
        p.drawRect(QRectF(2, 2, 6, 12));
        p.setBrush(QColor(250, 250, 250));
        p.drawRect(QRectF(8, 2, 6, 12));
        return true;
    case ID_GAME_HINT: {
        QRadialGradient g(QPointF(7, 5), 7);
        g.setColorAt(0, QColor(255, 255, 200));
        g.setColorAt(1, QColor(240, 190, 20));
        p.setPen(QPen(QColor(170, 130, 0), 0.7));
        p.setBrush(g);
        p.drawEllipse(QPointF(8, 6.5), 5, 5);
        p.setBrush(QColor(140, 140, 150));
        p.drawRect(QRectF(6, 11.5, 4, 3));
        return true;
    }
    case ID_GAME_PAUSE:
        p.setPen(QPen(QColor(20, 60, 140), 0.6));
        p.setBrush(blue);
        p.drawRect(QRectF(3.5, 2.5, 3, 11));
        p.drawRect(QRectF(9.5, 2.5, 3, 11));
        return true;
    case ID_NAV_AUTO_REPLAY:
        Triangle(p, 4, 2, 9, 12, true, green);
        return true;
    case ID_NAV_START:
        p.setPen(QPen(blue.darker(150), 0.6));
        p.setBrush(blue);
        // A bar followed by two left triangles; ID_NAV_END mirrors this with the bar on the right.
        p.drawRect(QRectF(2, 3, 2, 10));
        Triangle(p, 4, 3, 5, 10, false, blue);
        Triangle(p, 9, 3, 5, 10, false, blue);
        return true;
    case ID_NAV_BACK5:
        Triangle(p, 2, 3, 6, 10, false, blue);
        Triangle(p, 8, 3, 6, 10, false, blue);
        return true;
    case ID_NAV_BACK1:
        Triangle(p, 4, 3, 7, 10, false, blue);
        return true;
    case ID_NAV_FORWARD1:
        Triangle(p, 5, 3, 7, 10, true, blue);
        return true;
    case ID_NAV_FORWARD5:
        Triangle(p, 2, 3, 6, 10, true, blue);
        Triangle(p, 8, 3, 6, 10, true, blue);
        return true;
    case ID_NAV_END:
        Triangle(p, 2, 3, 5, 10, true, blue);
        Triangle(p, 7, 3, 5, 10, true, blue);
        p.setPen(QPen(blue.darker(150), 0.6));
        p.setBrush(blue);
        p.drawRect(QRectF(12, 3, 2, 10));
        return true;
    case ID_NAV_NEXT_VARIATION:
        VerticalArrow(p, true, green);
        return true;
    case ID_NAV_PREV_VARIATION:
        VerticalArrow(p, false, green);
        return true;
    case ID_EDIT_ANALYSE:
        p.setPen(QPen(QColor(60, 60, 60), 1.8));
        p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
        p.setPen(QPen(QColor(60, 60, 60), 1.2));
        p.setBrush(QColor(200, 230, 255));
        p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
        return true;
    case ID_EDIT_ALTERNATE:
        Stone(p, {5.5, 5.5}, 4, true);
        Stone(p, {10.5, 10.5}, 4, false);
        return true;
    case ID_EDIT_ADD_BLACK:
        Stone(p, {8, 8}, 5.5, true);
        return true;
    case ID_EDIT_ADD_WHITE:
        Stone(p, {8, 8}, 5.5, false);
        return true;
    case ID_EDIT_ERASE:
        p.setPen(QPen(QColor(200, 30, 30), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
        return true;
    case ID_EDIT_DELETE_LAST:
        Stone(p, {6.5, 6.5}, 4.5, false);
        p.setPen(QPen(QColor(200, 30, 30), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9, 12.5), QPointF(14.5, 12.5));
        return true;
    case ID_VIEW_OPTIONS: {
        p.setPen(QPen(QColor(80, 80, 90), 2.0, Qt::SolidLine, Qt::FlatCap));
        // Eight teeth, each drawn after rotating 45 degrees about the centre. save and restore
        // return to the unrotated transform, so the rotations do not add up.
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(8, 8);
            p.rotate(45.0 * i);
            p.drawLine(QPointF(0, 4.5), QPointF(0, 7));
            p.restore();
        }
        p.setPen(QPen(QColor(80, 80, 90), 0.8));
        p.setBrush(QColor(170, 170, 180));
        p.drawEllipse(QPointF(8, 8), 4.5, 4.5);
        p.setBrush(QColor(255, 255, 255));
        p.drawEllipse(QPointF(8, 8), 1.8, 1.8);
        return true;
    }
    case ID_HELP_FINDER: {
        p.setPen(QPen(blue.darker(140), 0.7));
        p.setBrush(blue);
        p.drawEllipse(QPointF(8, 8), 7, 7);
        QFont font;
        // The pixel size is in the 16-unit space, so the question mark scales with the icon.
        font.setPixelSize(11);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
        return true;
    }
    default:
        return false;
    }
}

QPixmap Render(int id, int size)
{
    // The pixmap starts transparent so the icon keeps only the drawn shapes. The scale applies to
    // pen widths and fonts as well as coordinates.
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
    if (!Draw(p, id))
        return {};
    return pixmap;
}

} // namespace

QIcon CommandIcon(int id)
{
    QIcon icon;
    // The first size that fails returns an empty icon; both sizes use the same id, so they succeed
    // or fail together.
    for (int size : {16, 32}) {
        const QPixmap pixmap = Render(id, size);
        if (pixmap.isNull())
            return {};
        icon.addPixmap(pixmap);
    }
    return icon;
}

QIcon ProgramIcon()
{
    QIcon icon;
    // The same board with two stones at four sizes, up to 256 pixels.
    for (int size : {16, 32, 48, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 16.0, size / 16.0);
        Board(p);
        Stone(p, {4.5, 4.5}, 3.0, true);
        Stone(p, {11.5, 8}, 3.0, false);
        // The painter is ended so the drawing is finished before the pixmap is added to the icon.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
