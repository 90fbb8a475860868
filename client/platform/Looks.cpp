/*
 * Turns a LookStyle into colours and applies them to the whole application. LookColorsFor holds a
 * fixed colour set for each look. ApplyLook feeds that set, in order, into a Fusion-based proxy
 * style that draws its own caption buttons and disabled icons, into application-wide and per-class
 * palettes, and into a style sheet for the frame, bars, docks and tabs. The chosen look is kept in
 * a file-level variable that CurrentLook reports.
 */
#include "Looks.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPolygonF>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>

namespace {

// Starts as Blue and changes only through ApplyLook.
LookStyle g_current = LookStyle::Blue;

// #rrggbb text for the style sheet; alpha is dropped.
QString Css(const QColor& c)
{
    return c.name(QColor::HexRgb);
}

QColor Rgb(QRgb rgb)
{
    return QColor::fromRgb(rgb);
}

// Fusion with the look's own pictures where Fusion's would vanish: the pane captions' buttons in
// the caption's text colour, and disabled icons as a flat grey that still stands out from the
// light bars and menus they sit on.
class LookProxyStyle : public QProxyStyle
{
public:
    // The colours are copied in, so another look needs a new style object, which ApplyLook creates
    // on each call.
    explicit LookProxyStyle(const LookColors& colors)
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), m_colors(colors)
    {
    }

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        // Both close buttons, of title bars and dock widgets, get the cross, and the title bar's
        // normal button gets the float picture; other icons come from Fusion.
        switch (which) {
        case SP_TitleBarCloseButton:
        case SP_DockWidgetCloseButton:
        case SP_TitleBarNormalButton:
            return CaptionIcon(which == SP_TitleBarNormalButton);
        default:
            return QProxyStyle::standardIcon(which, option, widget);
        }
    }

    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap, const QStyleOption* option) const override
    {
        // Only disabled icons are redrawn; normal, active and selected ones pass through.
        if (mode != QIcon::Disabled)
            return QProxyStyle::generatedIconPixmap(mode, pixmap, option);
        // The picture's lightness mapped between the disabled ink and the bar's light end.
        QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        const QColor ink = m_colors.barDisabledText;
        const QColor light = m_colors.barTop;
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = line[x];
                // Light parts stop short of the bar colour so that the shape keeps its outline.
                const int t = qGray(p) * 3 / 5;
                const int r = ink.red() + (light.red() - ink.red()) * t / 255;
                const int g = ink.green() + (light.green() - ink.green()) * t / 255;
                const int b = ink.blue() + (light.blue() - ink.blue()) * t / 255;
                line[x] = qRgba(r, g, b, qAlpha(p));
            }
        }
        QPixmap result = QPixmap::fromImage(image);
        // Keeps the source's device pixel ratio so the greyed picture keeps its logical size on
        // high-density screens.
        result.setDevicePixelRatio(pixmap.devicePixelRatio());
        return result;
    }

private:
    // A cross (close) or two overlapping windows (float), drawn in the caption's text colour.
    QIcon CaptionIcon(bool floatButton) const
    {
        QIcon icon;
        // Drawn at 10 and 20 pixels so the icon has a sharp picture at single and double density.
        for (int size : {10, 20}) {
            QPixmap pixmap(size, size);
            pixmap.fill(Qt::transparent);
            QPainter p(&pixmap);
            p.setRenderHint(QPainter::Antialiasing);
            // unit maps the 10-unit drawing onto the pixmap, 1 at 10 pixels and 2 at 20; the 1.4
            // pen width scales with it.
            const qreal unit = size / 10.0;
            p.scale(unit, unit);
            QPen pen(m_colors.captionText, 1.4);
            // Square caps extend the strokes past their end points.
            pen.setCapStyle(Qt::SquareCap);
            p.setPen(pen);
            if (floatButton) {
                // The window behind shows only its top and right edges.
                p.drawPolyline(QPolygonF({QPointF(3.5, 4.5), QPointF(3.5, 1.5), QPointF(8.5, 1.5), QPointF(8.5, 6.5),
                                          QPointF(6.5, 6.5)}));
                // The front window; the back outline stops at its top and right edges, so the two
                // read as overlapping.
                p.drawRect(QRectF(1.5, 4.5, 5, 4));
            } else {
                p.drawLine(QPointF(2, 2), QPointF(8, 8));
                p.drawLine(QPointF(8, 2), QPointF(2, 8));
            }
            p.end();
            icon.addPixmap(pixmap);
        }
        return icon;
    }

    LookColors m_colors;
};

QPalette LookPalette(const LookColors& c)
{
    // The two-colour constructor derives the other roles from button and window; the setters below
    // replace most of them.
    QPalette palette(c.button, c.window);
    // Active and inactive get the same colour so a window looks the same with or without focus.
    auto both = [&palette](QPalette::ColorRole role, const QColor& color) {
        palette.setColor(QPalette::Active, role, color);
        palette.setColor(QPalette::Inactive, role, color);
    };
    both(QPalette::WindowText, c.windowText);
    both(QPalette::ButtonText, c.buttonText);
    both(QPalette::Base, c.base);
    // darker(104) divides the value by 1.04, giving stripes about 4 % darker than the list.
    both(QPalette::AlternateBase, c.base.darker(104));
    both(QPalette::Text, c.text);
    both(QPalette::BrightText, Qt::white);
    both(QPalette::Highlight, c.highlight);
    both(QPalette::HighlightedText, c.highlightText);
    both(QPalette::Link, c.link);
    both(QPalette::LinkVisited, c.link);
    // Placeholder text uses the disabled text colour even in enabled fields.
    both(QPalette::PlaceholderText, c.textDisabled);
    // Tool tips keep a fixed pale yellow with black text in every look.
    both(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
    both(QPalette::ToolTipText, QColor(0, 0, 0));

    // Disabled controls keep their shape and get their own, dimmer colours.
    palette.setColor(QPalette::Disabled, QPalette::Window, c.window);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, c.windowDisabledText);
    palette.setColor(QPalette::Disabled, QPalette::Button, c.buttonDisabled);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, c.buttonDisabledText);
    palette.setColor(QPalette::Disabled, QPalette::Base, c.baseDisabled);
    palette.setColor(QPalette::Disabled, QPalette::AlternateBase, c.baseDisabled);
    palette.setColor(QPalette::Disabled, QPalette::Text, c.textDisabled);
    palette.setColor(QPalette::Disabled, QPalette::PlaceholderText, c.textDisabled);
    // A selection in a disabled view uses the disabled button colours rather than the highlight.
    palette.setColor(QPalette::Disabled, QPalette::Highlight, c.buttonDisabled);
    palette.setColor(QPalette::Disabled, QPalette::HighlightedText, c.buttonDisabledText);
    palette.setColor(QPalette::Disabled, QPalette::Link, c.windowDisabledText);
    return palette;
}

// The style draws a menu on its Base colour lightened by 8% and outlines it with its Window
// colour darkened by 60%; the roles are set so that the drawing comes out in the look's colours.
QPalette MenuPalette(const LookColors& c, QPalette palette)
{
    // Multiplies the HSV value by factor, keeping hue and saturation and capping the value at 1.
    auto scaled = [](const QColor& color, double factor) {
        const QColor hsv = color.toHsv();
        return QColor::fromHsvF(hsv.hsvHueF(), hsv.hsvSaturationF(), std::min(1.0, hsv.valueF() * factor));
    };
    auto both = [&palette](QPalette::ColorRole role, const QColor& color) {
        palette.setColor(QPalette::Active, role, color);
        palette.setColor(QPalette::Inactive, role, color);
    };
    // Dividing by 1.08 undoes the style's 8 % lightening and multiplying by 1.6 undoes its 60 %
    // darkening, so menus come out in menu and menuBorder; a border value above 0.625 hits the cap
    // at 1 and cannot be scaled fully.
    const QColor base = scaled(c.menu, 1.0 / 1.08);
    both(QPalette::Base, base);
    both(QPalette::Window, scaled(c.menuBorder, 1.6));
    both(QPalette::Text, c.menuText);
    both(QPalette::ButtonText, c.menuText);
    // Disabled menus keep the same background and border and only dim their text.
    palette.setColor(QPalette::Disabled, QPalette::Base, base);
    palette.setColor(QPalette::Disabled, QPalette::Window, scaled(c.menuBorder, 1.6));
    palette.setColor(QPalette::Disabled, QPalette::Text, c.menuDisabledText);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, c.menuDisabledText);
    return palette;
}

} // namespace

LookColors LookColorsFor(LookStyle style)
{
    LookColors c;
    switch (style) {
    case LookStyle::Blue:
        c.frame = Rgb(0xA9C6EC);
        c.menuBarTop = Rgb(0xDCEAFC), c.menuBarBottom = Rgb(0xB5D0F2), c.menuBarText = Rgb(0x15428B);
        c.statusBorder = Rgb(0x8DB2E3);
        c.barTop = Rgb(0xEEF5FE), c.barBottom = Rgb(0xC6DCF6), c.barText = Rgb(0x0E2F66);
        c.barDisabledText = Rgb(0x4F5D75), c.barBorder = Rgb(0x8DB2E3);
        c.captionTop = Rgb(0xDDEBFC), c.captionBottom = Rgb(0xA9C8EF), c.captionText = Rgb(0x0F3470);
        c.captionBorder = Rgb(0x7DA2CE);
        c.menu = Rgb(0xEEF4FD), c.menuText = Rgb(0x0E2F66), c.menuDisabledText = Rgb(0x5B677E);
        c.menuBorder = Rgb(0x7DA2CE);
        // The three light looks share this amber highlight set with black text.
        c.highlight = Rgb(0xFFE8A6), c.highlightText = Rgb(0x000000), c.highlightBorder = Rgb(0xE5C365);
        c.window = Rgb(0xDCE8F8), c.windowText = Rgb(0x10284D), c.windowDisabledText = Rgb(0x58667C);
        c.button = Rgb(0xF3F8FE), c.buttonText = Rgb(0x10284D);
        c.buttonDisabled = Rgb(0xE3EAF3), c.buttonDisabledText = Rgb(0x576374);
        c.base = Rgb(0xFFFFFF), c.text = Rgb(0x000000), c.baseDisabled = Rgb(0xEEF2F7), c.textDisabled = Rgb(0x636D7C);
        c.link = Rgb(0x0B4FA8);
        break;
    case LookStyle::Black:
        // Dark frame, bars' ends, captions and dialogs; the toolbars and menus stay light so
        // that the pictures on them keep their contrast.
        c.frame = Rgb(0x2E2E2E);
        c.menuBarTop = Rgb(0x4A4A4A), c.menuBarBottom = Rgb(0x2B2B2B), c.menuBarText = Rgb(0xF2F2F2);
        c.statusBorder = Rgb(0x1C1C1C);
        c.barTop = Rgb(0xF0F0F0), c.barBottom = Rgb(0xC9C9C9), c.barText = Rgb(0x111111);
        c.barDisabledText = Rgb(0x4E4E4E), c.barBorder = Rgb(0x1E1E1E);
        c.captionTop = Rgb(0x505050), c.captionBottom = Rgb(0x262626), c.captionText = Rgb(0xFFFFFF);
        c.captionBorder = Rgb(0x151515);
        c.menu = Rgb(0xE6E6E6), c.menuText = Rgb(0x111111), c.menuDisabledText = Rgb(0x575757);
        c.menuBorder = Rgb(0x262626);
        c.highlight = Rgb(0xF7C25E), c.highlightText = Rgb(0x000000), c.highlightBorder = Rgb(0xC8912E);
        c.window = Rgb(0x3C3C3C), c.windowText = Rgb(0xF2F2F2), c.windowDisabledText = Rgb(0xABABAB);
        c.button = Rgb(0xD4D4D4), c.buttonText = Rgb(0x000000);
        c.buttonDisabled = Rgb(0xB4B4B4), c.buttonDisabledText = Rgb(0x434343);
        c.base = Rgb(0xF4F4F4), c.text = Rgb(0x000000), c.baseDisabled = Rgb(0xD6D6D6), c.textDisabled = Rgb(0x595959);
        // A light blue for the dark windows; ApplyLook keeps it out of QTextBrowser, whose
        // background is light.
        c.link = Rgb(0x8FBFFF);
        break;
    case LookStyle::Aqua:
        c.frame = Rgb(0x9FD3D0);
        c.menuBarTop = Rgb(0xD6F1EE), c.menuBarBottom = Rgb(0x9CD6D2), c.menuBarText = Rgb(0x0B4C57);
        c.statusBorder = Rgb(0x5FA9AE);
        c.barTop = Rgb(0xEDF9F8), c.barBottom = Rgb(0xBFE5E2), c.barText = Rgb(0x06363D);
        c.barDisabledText = Rgb(0x466060), c.barBorder = Rgb(0x5FA9AE);
        c.captionTop = Rgb(0xD8F1EF), c.captionBottom = Rgb(0x8FCFCB), c.captionText = Rgb(0x06363D);
        c.captionBorder = Rgb(0x5FA9AE);
        c.menu = Rgb(0xEAF7F6), c.menuText = Rgb(0x06363D), c.menuDisabledText = Rgb(0x5A706F);
        c.menuBorder = Rgb(0x5FA9AE);
        c.highlight = Rgb(0xFFE8A6), c.highlightText = Rgb(0x000000), c.highlightBorder = Rgb(0xE5C365);
        c.window = Rgb(0xD6EFED), c.windowText = Rgb(0x06363D), c.windowDisabledText = Rgb(0x526A69);
        c.button = Rgb(0xF2FBFA), c.buttonText = Rgb(0x06363D);
        c.buttonDisabled = Rgb(0xDDEEED), c.buttonDisabledText = Rgb(0x4F6766);
        c.base = Rgb(0xFFFFFF), c.text = Rgb(0x000000), c.baseDisabled = Rgb(0xEDF6F5), c.textDisabled = Rgb(0x566B6A);
        c.link = Rgb(0x0A5C8A);
        break;
    case LookStyle::Silver:
        c.frame = Rgb(0xC4C9D1);
        c.menuBarTop = Rgb(0xF7F8FA), c.menuBarBottom = Rgb(0xD5D9E0), c.menuBarText = Rgb(0x1E1E1E);
        c.statusBorder = Rgb(0x9BA2AC);
        c.barTop = Rgb(0xF8F9FB), c.barBottom = Rgb(0xD3D7DE), c.barText = Rgb(0x1E1E1E);
        c.barDisabledText = Rgb(0x555A62), c.barBorder = Rgb(0x9BA2AC);
        c.captionTop = Rgb(0xF1F2F4), c.captionBottom = Rgb(0xC2C7CF), c.captionText = Rgb(0x1E1E1E);
        c.captionBorder = Rgb(0x8E959F);
        c.menu = Rgb(0xF2F3F5), c.menuText = Rgb(0x111111), c.menuDisabledText = Rgb(0x606469);
        c.menuBorder = Rgb(0x8E959F);
        c.highlight = Rgb(0xFFE8A6), c.highlightText = Rgb(0x000000), c.highlightBorder = Rgb(0xE5C365);
        c.window = Rgb(0xECEDF0), c.windowText = Rgb(0x111111), c.windowDisabledText = Rgb(0x63676E);
        c.button = Rgb(0xF7F8F9), c.buttonText = Rgb(0x111111);
        c.buttonDisabled = Rgb(0xE4E6E9), c.buttonDisabledText = Rgb(0x5B5F66);
        c.base = Rgb(0xFFFFFF), c.text = Rgb(0x000000), c.baseDisabled = Rgb(0xEFF0F2), c.textDisabled = Rgb(0x676B72);
        c.link = Rgb(0x0B57D0);
        break;
    }
    return c;
}

QString LookStyleSheet(LookStyle style)
{
    const LookColors c = LookColorsFor(style);
    // A vertical gradient, top colour at the top edge and bottom colour at the bottom.
    auto gradient = [](const QColor& top, const QColor& bottom) {
        return QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)").arg(Css(top), Css(bottom));
    };
    const QString menuBar = gradient(c.menuBarTop, c.menuBarBottom);
    const QString bars = gradient(c.barTop, c.barBottom);
    const QString caption = gradient(c.captionTop, c.captionBottom);
    QString sheet;
    // The frame colour shows as the main window background and in the 4-pixel gaps between docks.
    sheet += QStringLiteral("QMainWindow { background: %1; }\n").arg(Css(c.frame));
    sheet += QStringLiteral("QMainWindow::separator { background: %1; width: 4px; height: 4px; }\n").arg(Css(c.frame));

    sheet += QStringLiteral("QMenuBar { background: %1; color: %2; border-bottom: 1px solid %3; }\n")
                 .arg(menuBar, Css(c.menuBarText), Css(c.statusBorder));
    // Items are transparent so the bar's gradient shows through; a hovered or open item takes the
    // highlight.
    sheet += QStringLiteral("QMenuBar::item { background: transparent; padding: 3px 8px; }\n");
    sheet += QStringLiteral("QMenuBar::item:selected { background: %1; color: %2; border-radius: 2px; }\n")
                 .arg(Css(c.highlight), Css(c.highlightText));

    sheet += QStringLiteral("QToolBar { background: %1; border: 1px solid %2; border-radius: 3px; spacing: 1px; }\n")
                 .arg(bars, Css(c.barBorder));
    // Tool-button text follows the bar colours, and hovering takes the highlight.
    sheet += QStringLiteral("QToolBar QToolButton { color: %1; }\n").arg(Css(c.barText));
    sheet += QStringLiteral("QToolBar QToolButton:disabled { color: %1; }\n").arg(Css(c.barDisabledText));
    sheet += QStringLiteral("QToolBar QToolButton:hover { background: %1; color: %2; }\n")
                 .arg(Css(c.highlight), Css(c.highlightText));
    // Checked buttons use a darker highlight, darker(110), and a border, so they stand apart from
    // hovered ones.
    sheet += QStringLiteral("QToolBar QToolButton:checked { background: %1; color: %2; border: 1px solid %3; }\n")
                 .arg(Css(c.highlight.darker(110)), Css(c.highlightText), Css(c.highlightBorder));

    // The status bar reuses the menu-bar gradient, and its labels get boxes in the status border
    // colour.
    sheet += QStringLiteral("QStatusBar { background: %1; color: %2; }\n").arg(menuBar, Css(c.menuBarText));
    sheet += QStringLiteral("QStatusBar QLabel { color: %1; border: 1px solid %2; padding: 0px 3px; }\n")
                 .arg(Css(c.menuBarText), Css(c.statusBorder));

    // Dock captions and tabs share the caption gradient; the selected tab switches to base and
    // text.
    sheet += QStringLiteral("QDockWidget { color: %1; }\n").arg(Css(c.captionText));
    sheet += QStringLiteral("QDockWidget::title { background: %1; padding: 3px; border: 1px solid %2; }\n")
                 .arg(caption, Css(c.captionBorder));
    sheet += QStringLiteral("QTabBar::tab { background: %1; color: %2; border: 1px solid %3; padding: 3px 8px; }\n")
                 .arg(caption, Css(c.captionText), Css(c.captionBorder));
    sheet += QStringLiteral("QTabBar::tab:selected { background: %1; color: %2; }\n").arg(Css(c.base), Css(c.text));
    return sheet;
}

void ApplyLook(LookStyle style)
{
    // The look is recorded first, so CurrentLook reports it even when no application exists yet
    // and nothing else happens.
    g_current = style;
    if (!qApp)
        return;
    const LookColors c = LookColorsFor(style);
    // QApplication takes ownership of the new style object and deletes the previous one.
    QApplication::setStyle(new LookProxyStyle(c));
    // Built once and used as the base for the QTextBrowser and QMenu palettes.
    const QPalette palette = LookPalette(c);
    QApplication::setPalette(palette);
    // Help pages and rich text sit on the list background, whose links want the light looks' blue.
    QPalette page = palette;
    // QTextBrowser links use the Blue look's link colour in every look; for Black this replaces a
    // light blue meant for dark backgrounds.
    page.setColor(QPalette::Active, QPalette::Link, LookColorsFor(LookStyle::Blue).link);
    page.setColor(QPalette::Inactive, QPalette::Link, LookColorsFor(LookStyle::Blue).link);
    QApplication::setPalette(page, "QTextBrowser");
    // Pop-up menus are left to the style's own drawing, which alone shows radio marks as radio
    // marks, and get their colours from a palette of their own instead of style-sheet rules.
    QApplication::setPalette(MenuPalette(c, palette), "QMenu");
    // Applied on top of the proxy style and palettes; pop-up menus get no rules in it.
    qApp->setStyleSheet(LookStyleSheet(style));
}

LookStyle CurrentLook()
{
    // Blue until ApplyLook is first called.
    return g_current;
}
