// Icons: the program icon, the stone and row icons of the panes, the task strip and the
// toolbar pictures. Each is drawn on a 64-unit canvas and rendered at the sizes needed.
#include "ArtCommon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <functional>
#include <map>

namespace {

using Painting = std::function<void(QPainter&)>;

// Draws one 64-unit picture at size × size pixels. The painter is scaled by size/64 (0.25 for a
// 16-pixel icon, 4 for 256), so every drawing function below works in 64-unit coordinates. Drawing
// always happens on a premultiplied image with a transparent background, and only the result is
// converted to the requested format. Callers that keep the default therefore read premultiplied
// pixel values.
QImage Render(int size, const Painting& paint, QImage::Format format = QImage::Format_ARGB32_Premultiplied)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(size / 64.0, size / 64.0);
    paint(p);
    // Painting ends before the conversion, so the converted copy holds the finished picture.
    p.end();
    return image.convertToFormat(format);
}

// Shaded disc of radius r. The gradient's focus sits 0.35r left of and 0.4r above the centre and
// reaches 1.4r, so the bright part falls on the upper left and the far edge stays near the outer
// colour. The outline width is 8 % of r, which keeps the look the same at every radius.
void Stone(QPainter& p, QPointF centre, qreal r, bool black)
{
    QRadialGradient g(centre + QPointF(-r * 0.35, -r * 0.4), r * 1.4);
    if (black) {
        g.setColorAt(0, QColor(120, 120, 128));
        g.setColorAt(0.35, QColor(40, 40, 44));
        g.setColorAt(1, QColor(8, 8, 10));
    } else {
        g.setColorAt(0, QColor(255, 255, 255));
        g.setColorAt(0.6, QColor(232, 230, 222));
        g.setColorAt(1, QColor(176, 174, 168));
    }
    p.setPen(QPen(black ? QColor(0, 0, 0) : QColor(120, 118, 112), r * 0.08));
    p.setBrush(g);
    p.drawEllipse(centre, r, r);
}

// Wooden square with three grid lines each way, at quarters of its size. Each line starts a
// quarter of the way in and runs to the right or bottom edge, so the picture reads as the corner
// of a board rather than a closed grid. Pen widths scale with the rect's width.
void BoardCorner(QPainter& p, QRectF rect)
{
    QLinearGradient g(rect.topLeft(), rect.bottomRight());
    g.setColorAt(0, QColor(238, 196, 126));
    g.setColorAt(1, QColor(200, 146, 76));
    p.setPen(QPen(QColor(120, 80, 36), rect.width() * 0.03));
    p.setBrush(g);
    p.drawRoundedRect(rect, rect.width() * 0.08, rect.width() * 0.08);
    p.setPen(QPen(QColor(60, 36, 14), rect.width() * 0.025));
    for (int i = 1; i <= 3; ++i) {
        const qreal t = rect.left() + rect.width() * i / 4.0;
        p.drawLine(QPointF(t, rect.top() + rect.height() / 4), QPointF(t, rect.bottom()));
        const qreal s = rect.top() + rect.height() * i / 4.0;
        p.drawLine(QPointF(rect.left() + rect.width() / 4, s), QPointF(rect.right(), s));
    }
}

// A board corner fills almost the whole canvas, with a black stone at its centre and a white one
// overlapping it toward the lower right.
void ProgramIcon(QPainter& p)
{
    BoardCorner(p, QRectF(2, 2, 60, 60));
    Stone(p, QPointF(32, 32), 11, true);
    Stone(p, QPointF(47, 47), 11, false);
}

// Triangle inside the box x, y, w, h, pointing right when right is set and left otherwise; the tip
// sits at the box's vertical middle.
QPolygonF Triangle(qreal x, qreal y, qreal w, qreal h, bool right)
{
    if (right)
        return QPolygonF({QPointF(x, y), QPointF(x + w, y + h / 2), QPointF(x, y + h)});
    return QPolygonF({QPointF(x + w, y), QPointF(x, y + h / 2), QPointF(x + w, y + h)});
}

const QColor kArrow(34, 110, 190);
const QColor kDark(40, 44, 52);

// Row of count arrowheads, centred across the canvas, with an optional bar on the side they point
// to: before the arrows when pointing back, after them when pointing forward. A single arrow is
// wider (30) than a pair (22 each). Example: two forward arrows with a bar give total 2 × 22 + 8 =
// 52, so x starts at 6, the triangles cover 6–28 and 28–50, and the bar lands at 52–58.
void Arrows(QPainter& p, int count, bool forward, bool bar)
{
    p.setPen(QPen(kArrow.darker(150), 2));
    p.setBrush(kArrow);
    const qreal w = count == 1 ? 30 : 22;
    const qreal total = count * w + (bar ? 8 : 0);
    qreal x = (64 - total) / 2;
    // The 8 reserved for the bar is its width of 6 plus a gap of 2 before the first triangle.
    if (bar && !forward) {
        p.drawRect(QRectF(x, 14, 6, 36));
        x += 8;
    }
    // x advances by w after each triangle, so after the loop it marks the end of the last one; the
    // forward bar is placed there with the same gap of 2.
    for (int i = 0; i < count; ++i, x += w)
        p.drawPolygon(Triangle(x, 14, w, 36, forward));
    if (bar && forward)
        p.drawRect(QRectF(x + 2, 14, 6, 36));
}

// Arrowhead plus shaft, pointing down or up. The shaft overlaps the head by one unit in both
// directions (up to 35 against a head at 34, or from 29 against a head at 30), so no seam shows
// between them.
void VerticalArrow(QPainter& p, bool down)
{
    p.setPen(QPen(kArrow.darker(150), 2));
    p.setBrush(kArrow);
    QPolygonF head = down ? QPolygonF({QPointF(14, 34), QPointF(50, 34), QPointF(32, 58)})
                          : QPolygonF({QPointF(14, 30), QPointF(50, 30), QPointF(32, 6)});
    p.drawPolygon(head);
    p.drawRect(down ? QRectF(25, 8, 14, 27) : QRectF(25, 29, 14, 27));
}

// Plus sign of half-length r, with bars 0.6r thick, on a white disc of radius r + 2 so it stays
// visible over a stone or a board.
void PlusSign(QPainter& p, QPointF at, qreal r, QColor colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(at, r + 2, r + 2);
    p.setBrush(colour);
    p.drawRect(QRectF(at.x() - r, at.y() - r * 0.3, 2 * r, r * 0.6));
    p.drawRect(QRectF(at.x() - r * 0.3, at.y() - r, r * 0.6, 2 * r));
}

// Bold text centred in box. Because the painter is already scaled, pixelSize is in canvas units,
// so 44 fills most of the 64-unit canvas at any output size.
void Text(QPainter& p, QRectF box, const QString& text, QColor colour, int pixelSize)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(pixelSize);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
}

// One picture per toolbar command.
std::map<int, Painting> CommandPictures()
{
    // Keys are command numbers. DrawIcons looks each one up with at(), so every number listed in
    // its bars needs an entry here or the lookup throws.
    std::map<int, Painting> m;
    m[201] = [](QPainter& p) {  // new game
        BoardCorner(p, QRectF(4, 4, 50, 50));
        PlusSign(p, QPointF(46, 46), 12, QColor(30, 150, 60));
    };
    m[202] = [](QPainter& p) {  // new game at a chosen level
        BoardCorner(p, QRectF(4, 4, 50, 50));
        p.setPen(Qt::NoPen);
        // Three bars rising left to right like a level meter. Their heights are 14, 23 and 32, all
        // ending at y = 54, placed at x 34, 43 and 52, with the green channel going from 60 to
        // 180.
        for (int i = 0; i < 3; ++i) {
            p.setBrush(QColor(220, 60 + 60 * i, 40));
            p.drawRect(QRectF(34 + i * 9, 54 - 14 - i * 9, 8, 14 + i * 9));
        }
    };
    m[57601] = [](QPainter& p) {  // open
        p.setPen(QPen(QColor(150, 110, 20), 2.5));
        p.setBrush(QColor(240, 196, 70));
        p.drawRect(QRectF(6, 14, 46, 38));
        p.setBrush(QColor(252, 218, 110));
        p.drawPolygon(QPolygonF({QPointF(14, 28), QPointF(60, 28), QPointF(52, 52), QPointF(6, 52)}));
    };
    m[57603] = [](QPainter& p) {  // save
        p.setPen(QPen(QColor(20, 40, 90), 2.5));
        p.setBrush(QColor(50, 90, 170));
        p.drawRoundedRect(QRectF(8, 8, 48, 48), 4, 4);
        p.setBrush(QColor(235, 238, 245));
        p.drawRect(QRectF(16, 8, 32, 18));
        p.setBrush(QColor(200, 205, 215));
        p.drawRect(QRectF(18, 38, 28, 18));
    };
    m[57607] = [](QPainter& p) {  // print
        p.setPen(QPen(QColor(60, 60, 70), 2.5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(18, 6, 28, 22));
        p.setBrush(QColor(150, 154, 164));
        p.drawRoundedRect(QRectF(6, 24, 52, 24), 4, 4);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(16, 40, 32, 18));
    };
    m[211] = [](QPainter& p) {  // pass
        Stone(p, QPointF(22, 40), 14, true);
        p.setPen(QPen(kArrow, 5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath arc;
        arc.moveTo(14, 22);
        arc.cubicTo(22, 2, 46, 4, 50, 24);
        p.drawPath(arc);
        p.setPen(Qt::NoPen);
        p.setBrush(kArrow);
        p.drawPolygon(QPolygonF({QPointF(40, 22), QPointF(58, 22), QPointF(50, 36)}));
    };
    m[212] = [](QPainter& p) {  // take back
        p.setPen(QPen(QColor(190, 70, 40), 7, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath arc;
        arc.moveTo(22, 22);
        arc.cubicTo(50, 14, 62, 44, 36, 54);
        p.drawPath(arc);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(190, 70, 40));
        p.drawPolygon(QPolygonF({QPointF(6, 22), QPointF(26, 8), QPointF(28, 36)}));
    };
    m[213] = [](QPainter& p) {  // resign: a white flag
        p.setPen(QPen(QColor(90, 60, 30), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14, 6), QPointF(14, 60));
        p.setPen(QPen(QColor(120, 120, 120), 2));
        p.setBrush(Qt::white);
        QPainterPath flag;
        flag.moveTo(16, 8);
        flag.cubicTo(30, 2, 40, 16, 56, 8);
        flag.lineTo(56, 34);
        flag.cubicTo(40, 42, 30, 28, 16, 34);
        flag.closeSubpath();
        p.drawPath(flag);
    };
    m[214] = [](QPainter& p) {  // estimate territory
        p.setPen(QPen(kDark, 2));
        p.setBrush(QColor(30, 30, 34));
        p.drawRect(QRectF(6, 6, 26, 52));
        p.setBrush(QColor(245, 245, 240));
        p.drawRect(QRectF(32, 6, 26, 52));
        p.setPen(QPen(QColor(200, 60, 40), 4));
        p.drawLine(QPointF(32, 2), QPointF(32, 62));
    };
    m[215] = [](QPainter& p) {  // hint: a light bulb
        QRadialGradient g(QPointF(28, 22), 24);
        g.setColorAt(0, QColor(255, 255, 200));
        g.setColorAt(1, QColor(250, 200, 40));
        p.setPen(QPen(QColor(170, 120, 10), 2.5));
        p.setBrush(g);
        p.drawEllipse(QPointF(32, 26), 19, 19);
        p.setBrush(QColor(150, 150, 160));
        p.drawRect(QRectF(23, 44, 18, 14));
    };
    m[221] = [](QPainter& p) {  // pause
        p.setPen(QPen(kArrow.darker(150), 2));
        p.setBrush(kArrow);
        p.drawRect(QRectF(14, 10, 13, 44));
        p.drawRect(QRectF(37, 10, 13, 44));
    };
    m[241] = [](QPainter& p) {  // automatic replay
        p.setPen(QPen(QColor(30, 120, 50), 2));
        p.setBrush(QColor(60, 180, 80));
        p.drawEllipse(QPointF(32, 32), 28, 28);
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        p.drawPolygon(Triangle(24, 16, 24, 32, true));
    };
    // Seek commands: 251–253 point back (two with a bar, two, one) and 254–256 mirror them
    // forward; 261 points down and 262 up.
    m[251] = [](QPainter& p) { Arrows(p, 2, false, true); };
    m[252] = [](QPainter& p) { Arrows(p, 2, false, false); };
    m[253] = [](QPainter& p) { Arrows(p, 1, false, false); };
    m[254] = [](QPainter& p) { Arrows(p, 1, true, false); };
    m[255] = [](QPainter& p) { Arrows(p, 2, true, false); };
    m[256] = [](QPainter& p) { Arrows(p, 2, true, true); };
    m[261] = [](QPainter& p) { VerticalArrow(p, true); };
    m[262] = [](QPainter& p) { VerticalArrow(p, false); };
    m[281] = [](QPainter& p) {  // analyse: a magnifier over a stone
        Stone(p, QPointF(26, 26), 12, true);
        p.setPen(QPen(QColor(60, 60, 70), 5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(26, 26), 19, 19);
        p.setPen(QPen(QColor(120, 80, 40), 9, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(41, 41), QPointF(58, 58));
    };
    m[282] = [](QPainter& p) {  // alternate stones
        Stone(p, QPointF(24, 24), 17, true);
        Stone(p, QPointF(40, 40), 17, false);
    };
    m[283] = [](QPainter& p) {
        Stone(p, QPointF(28, 28), 22, true);
        PlusSign(p, QPointF(48, 48), 11, QColor(30, 150, 60));
    };
    m[284] = [](QPainter& p) {
        Stone(p, QPointF(28, 28), 22, false);
        PlusSign(p, QPointF(48, 48), 11, QColor(30, 150, 60));
    };
    m[285] = [](QPainter& p) {  // erase a stone
        Stone(p, QPointF(30, 30), 22, false);
        p.setPen(QPen(QColor(210, 40, 40), 7, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 12), QPointF(52, 52));
        p.drawLine(QPointF(52, 12), QPointF(12, 52));
    };
    m[301] = [](QPainter& p) {  // delete the last added stone
        Stone(p, QPointF(24, 24), 17, true);
        Stone(p, QPointF(40, 40), 17, false);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(48, 48), 13, 13);
        p.setBrush(QColor(210, 40, 40));
        p.drawRect(QRectF(37, 44, 22, 8));
    };
    m[376] = [](QPainter& p) {  // options: a gear
        QPainterPath gear;
        // Eight teeth, each a 12 × 14 rectangle spanning radius 14 to 28 above the centre, rotated
        // in 45° steps around (32, 32). Their inner ends lie inside the radius-20 body, so teeth
        // and body overlap.
        for (int i = 0; i < 8; ++i) {
            QPainterPath tooth;
            tooth.addRect(QRectF(-6, -28, 12, 14));
            gear.addPath(QTransform().translate(32, 32).rotate(45.0 * i).map(tooth));
        }
        gear.addEllipse(QPointF(32, 32), 20, 20);
        QPainterPath hole;
        hole.addEllipse(QPointF(32, 32), 8, 8);
        p.setPen(QPen(QColor(70, 74, 84), 2));
        p.setBrush(QColor(150, 156, 168));
        // simplified() merges the overlapping teeth and body into one outline so the pen does not
        // stroke their inner edges; the radius-8 hole is then cut out.
        p.drawPath(gear.simplified().subtracted(hole));
    };
    m[57667] = [](QPainter& p) {  // help
        p.setPen(QPen(QColor(20, 80, 160), 2));
        p.setBrush(QColor(40, 120, 210));
        p.drawEllipse(QPointF(32, 32), 28, 28);
        Text(p, QRectF(0, 0, 64, 64), QStringLiteral("?"), Qt::white, 44);
    };
    return m;
}

// History and analysis rows: k = white + 2 branch + 4 comment; 8 is the root with a comment.
void RowIcon(QPainter& p, int k)
{
    // k = 8 is the root: a board corner instead of a stone, and the note below is always added.
    // For the other values, even k draws a black stone and odd k a white one.
    if (k == 8) {
        BoardCorner(p, QRectF(4, 4, 44, 44));
    } else {
        Stone(p, QPointF(26, 30), 21, (k & 1) == 0);
        if (k & 2) {  // a fork: the move's parent has other children
            p.setPen(QPen(QColor(30, 140, 60), 6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(44, 62), QPointF(44, 44));
            p.drawLine(QPointF(44, 44), QPointF(34, 34));
            p.drawLine(QPointF(44, 44), QPointF(58, 30));
        }
    }
    // Bit 4, or the root, adds a yellow note with two text lines in the upper right corner.
    if (k & 4 || k == 8) {  // a note
        p.setPen(QPen(QColor(150, 110, 10), 2));
        p.setBrush(QColor(255, 220, 80));
        p.drawRect(QRectF(36, 2, 26, 22));
        p.setPen(QPen(QColor(150, 110, 10), 2.5));
        p.drawLine(QPointF(40, 9), QPointF(58, 9));
        p.drawLine(QPointF(40, 16), QPointF(54, 16));
    }
}

// White clock face with one hand pointing straight up and one toward the lower right; it becomes
// the first picture of the task strip.
void Clock(QPainter& p)
{
    p.setPen(QPen(QColor(40, 40, 60), 5));
    p.setBrush(QColor(250, 250, 245));
    p.drawEllipse(QPointF(32, 32), 27, 27);
    p.setPen(QPen(QColor(40, 40, 60), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(32, 32), QPointF(32, 14));
    p.drawLine(QPointF(32, 32), QPointF(46, 38));
}

}  // namespace

// Writes every icon. That covers the program icon at four sizes, the two stone icons at three
// sizes each and nine row icons. It also writes the keyed task strip and, for each toolbar, a
// combined strip plus each command's picture at 16 and 32 pixels.
void DrawIcons(ArtOutput& out)
{
    const Painting program = ProgramIcon;
    for (int size : {16, 32, 48, 256})
        out.Save(Render(size, program), QStringLiteral("icons/128_%1.png").arg(size));

    // 130 is the black stone and 131 the white one. Each is saved at 32, 28 and 16 pixels, with
    // the size added to the file name except at 32.
    for (int id : {130, 131}) {
        const bool black = id == 130;
        const Painting stone = [black](QPainter& p) { Stone(p, QPointF(32, 32), 29, black); };
        out.Save(Render(32, stone), QStringLiteral("icons/%1.png").arg(id));
        out.Save(Render(28, stone), QStringLiteral("icons/%1_28.png").arg(id));
        out.Save(Render(16, stone), QStringLiteral("icons/%1_16.png").arg(id));
    }
    // Row icons for k = 0…8 are saved as 132…140.
    for (int k = 0; k <= 8; ++k)
        out.Save(Render(16, [k](QPainter& p) { RowIcon(p, k); }), QStringLiteral("icons/%1.png").arg(132 + k));

    // Task strip: clock, a lost white stone, a lost black stone, on the magenta key colour.
    QImage strip(48, 16, QImage::Format_RGB888);
    // Every pixel left magenta shows the key colour, so anything a picture does not cover stays
    // see-through.
    strip.fill(QColor(255, 0, 255));
    {
        QPainter p(&strip);
        // Each task picture is drawn at the full 64-unit scale and shrunk to 16 pixels by Render.
        // They fill 16-pixel slots in the order clock, white stone, black stone.
        const Painting tasks[3] = {Clock, [](QPainter& q) { Stone(q, QPointF(32, 32), 26, false); },
                                   [](QPainter& q) { Stone(q, QPointF(32, 32), 26, true); }};
        for (int i = 0; i < 3; ++i) {
            // Hard edges: blending with the key colour would leave pink fringes.
            QImage picture = Render(16, tasks[i]);
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    const QRgb c = picture.pixel(x, y);
                    // Only pixels that are at least half covered are copied. Render's default
                    // output is premultiplied, so each channel is divided back by alpha to get
                    // full colour on the opaque strip. For example, alpha 128 with red 64 gives 64
                    // × 255 / 128 = 127.
                    if (qAlpha(c) >= 128)
                        strip.setPixel(16 * i + x, y, qRgb(qRed(c) * 255 / qAlpha(c), qGreen(c) * 255 / qAlpha(c),
                                                        qBlue(c) * 255 / qAlpha(c)));
                }
        }
    }
    // Saved as BMP from an RGB888 image, so the strip has no alpha channel and relies on the key
    // colour alone.
    out.Save(strip, "art/506.bmp", "BMP");

    const std::map<int, Painting> pictures = CommandPictures();
    // Toolbar numbers mapped to their commands in display order; that order sets each command's
    // slot in the strip.
    const std::map<int, std::vector<int>> bars = {
        {151, {201, 57601, 57603, 57607, 211, 212, 213, 214, 215, 221}},
        {152, {241, 251, 252, 253, 254, 255, 256, 261, 262}},
        {153, {281, 282, 283, 284, 285, 301}},
        {158, {202, 376, 57667}},
    };
    for (const auto& [bar, commands] : bars) {
        // One 16-pixel slot per command, so a bar of n commands gives a 16n × 16 strip. The strip
        // is straight ARGB32, as are the single pictures drawn into it.
        QImage strip16(16 * static_cast<int>(commands.size()), 16, QImage::Format_ARGB32);
        strip16.fill(Qt::transparent);
        QPainter p(&strip16);
        for (size_t i = 0; i < commands.size(); ++i) {
            const Painting& paint = pictures.at(commands[i]);
            // Rendered as plain ARGB32 so the saved PNG holds non-premultiplied colours. The same
            // image is drawn into the strip at x = 16i.
            const QImage small = Render(16, paint, QImage::Format_ARGB32);
            p.drawImage(static_cast<int>(16 * i), 0, small);
            out.Save(small, QStringLiteral("toolbar/cmd/%1.png").arg(commands[i]));
            // The 32-pixel copy is drawn again from the same Painting for the @2x name, not scaled
            // up from the 16-pixel image.
            out.Save(Render(32, paint, QImage::Format_ARGB32), QStringLiteral("toolbar/cmd/%1@2x.png").arg(commands[i]));
        }
        // Painting on the strip ends before it is saved.
        p.end();
        out.Save(strip16, QStringLiteral("toolbar/%1.png").arg(bar));
    }
}
