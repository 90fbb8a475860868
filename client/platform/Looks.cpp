#include "Looks.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace {

LookStyle g_current = LookStyle::Blue;

QString Css(const QColor& c)
{
    return c.name(QColor::HexRgb);
}

} // namespace

LookColors LookColorsFor(LookStyle style)
{
    switch (style) {
    case LookStyle::Blue:
        return {QColor(0xD6, 0xE5, 0xF5), QColor(0xE3, 0xEF, 0xFF), QColor(0xAD, 0xD1, 0xFF),
                QColor(0x15, 0x42, 0x8B), QColor(0x8D, 0xB2, 0xE3), QColor(0xFF, 0xE6, 0x9E),
                QColor(0xFF, 0xFF, 0xFF), QColor(0x00, 0x00, 0x00)};
    case LookStyle::Black:
        return {QColor(0x53, 0x53, 0x53), QColor(0x6E, 0x6E, 0x6E), QColor(0x3B, 0x3B, 0x3B),
                QColor(0xF2, 0xF2, 0xF2), QColor(0x2A, 0x2A, 0x2A), QColor(0xF7, 0xC2, 0x5E),
                QColor(0xF4, 0xF4, 0xF4), QColor(0x00, 0x00, 0x00)};
    case LookStyle::Aqua:
        return {QColor(0xD0, 0xE9, 0xE9), QColor(0xE6, 0xF6, 0xF6), QColor(0x9F, 0xD3, 0xD6),
                QColor(0x0B, 0x4C, 0x57), QColor(0x74, 0xB4, 0xBA), QColor(0xFF, 0xE6, 0x9E),
                QColor(0xFF, 0xFF, 0xFF), QColor(0x00, 0x00, 0x00)};
    case LookStyle::Silver:
        return {QColor(0xE4, 0xE7, 0xEC), QColor(0xF6, 0xF7, 0xF9), QColor(0xC9, 0xCE, 0xD6),
                QColor(0x3B, 0x3B, 0x3B), QColor(0xA5, 0xAC, 0xB5), QColor(0xFF, 0xE6, 0x9E),
                QColor(0xFF, 0xFF, 0xFF), QColor(0x00, 0x00, 0x00)};
    }
    return LookColorsFor(LookStyle::Blue);
}

QString LookStyleSheet(LookStyle style)
{
    const LookColors c = LookColorsFor(style);
    const QString gradient = QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)")
                                 .arg(Css(c.barTop), Css(c.barBottom));
    QString sheet;
    sheet += QStringLiteral("QMainWindow { background: %1; }\n").arg(Css(c.window));
    sheet += QStringLiteral("QMenuBar { background: %1; color: %2; border-bottom: 1px solid %3; }\n")
                 .arg(gradient, Css(c.barText), Css(c.border));
    sheet += QStringLiteral("QMenuBar::item { background: transparent; padding: 3px 8px; }\n");
    sheet += QStringLiteral("QMenuBar::item:selected { background: %1; color: #000000; border-radius: 2px; }\n")
                 .arg(Css(c.highlight));
    sheet += QStringLiteral("QToolBar { background: %1; border: 1px solid %2; border-radius: 3px; spacing: 1px; }\n")
                 .arg(gradient, Css(c.border));
    sheet += QStringLiteral("QToolBar QToolButton { color: %1; }\n").arg(Css(c.barText));
    sheet += QStringLiteral("QToolBar QToolButton:hover { background: %1; color: #000000; }\n").arg(Css(c.highlight));
    sheet += QStringLiteral("QToolBar QToolButton:checked { background: %1; color: #000000; border: 1px solid %2; }\n")
                 .arg(Css(c.highlight.darker(110)), Css(c.border));
    sheet += QStringLiteral("QStatusBar { background: %1; color: %2; }\n").arg(gradient, Css(c.barText));
    sheet += QStringLiteral("QStatusBar QLabel { color: %1; border: 1px solid %2; padding: 0px 3px; }\n")
                 .arg(Css(c.barText), Css(c.border));
    sheet += QStringLiteral("QDockWidget { color: %1; }\n").arg(Css(c.barText));
    sheet += QStringLiteral("QDockWidget::title { background: %1; padding: 3px; border: 1px solid %2; }\n")
                 .arg(gradient, Css(c.border));
    sheet += QStringLiteral("QMainWindow::separator { background: %1; width: 4px; height: 4px; }\n").arg(Css(c.window));
    sheet += QStringLiteral("QTabBar::tab { background: %1; color: %2; border: 1px solid %3; padding: 3px 8px; }\n")
                 .arg(Css(c.barBottom), Css(c.barText), Css(c.border));
    sheet += QStringLiteral("QTabBar::tab:selected { background: %1; color: #000000; }\n").arg(Css(c.base));
    return sheet;
}

void ApplyLook(LookStyle style)
{
    g_current = style;
    if (!qApp)
        return;
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    const LookColors c = LookColorsFor(style);
    QPalette palette = QApplication::style()->standardPalette();
    palette.setColor(QPalette::Window, c.window);
    palette.setColor(QPalette::WindowText, c.barText);
    palette.setColor(QPalette::Button, c.barTop);
    palette.setColor(QPalette::ButtonText, c.barText);
    palette.setColor(QPalette::Base, c.base);
    palette.setColor(QPalette::AlternateBase, c.barTop);
    palette.setColor(QPalette::Text, c.text);
    palette.setColor(QPalette::Highlight, c.highlight.darker(115));
    palette.setColor(QPalette::HighlightedText, QColor(0, 0, 0));
    palette.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
    palette.setColor(QPalette::ToolTipText, QColor(0, 0, 0));
    QApplication::setPalette(palette);
    qApp->setStyleSheet(LookStyleSheet(style));
}

LookStyle CurrentLook()
{
    return g_current;
}
