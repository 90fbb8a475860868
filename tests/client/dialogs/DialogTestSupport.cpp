/*
 * Implements the clipping check declared in the header. Each visible child label, button, combo
 * and group box must be at least as wide as its text needs, and a failure names the text that does
 * not fit.
 */
#include "DialogTestSupport.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

void ExpectNoClippedText(const QWidget& dialog)
{
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        // A wrapped label can fold onto more lines, so its one-line size hint is no measure.
        // Hidden and empty labels have nothing to show.
        if (!label->isVisible() || label->wordWrap() || label->text().isEmpty())
            continue;
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    }
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->text().isEmpty())
            continue;
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
    }
    for (const QComboBox* combo : dialog.findChildren<QComboBox*>()) {
        if (!combo->isVisible())
            continue;
        EXPECT_GE(combo->width(), combo->sizeHint().width()) << combo->objectName().toStdString();
    }
    for (const QGroupBox* box : dialog.findChildren<QGroupBox*>()) {
        if (!box->isVisible())
            continue;
        // A group box's title is measured by its advance plus a fixed 8-pixel allowance.
        EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(box->title()) + 8) << box->title().toStdString();
    }
}
