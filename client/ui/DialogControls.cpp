#include "DialogControls.h"

#include "UiText.h"

#include <QComboBox>
#include <QFontMetrics>

void FillComboFromStrings(QComboBox* combo, int first, int count)
{
    for (int id = first; id < first + count; ++id)
        combo->addItem(UiString(id));
}

int ComboChoice(const QComboBox* combo)
{
    return combo->currentIndex();
}

void SetComboChoice(QComboBox* combo, int choice)
{
    combo->setCurrentIndex(choice >= 0 && choice < combo->count() ? choice : -1);
}

int DialogUnitsToPixels(const QWidget* widget, int units)
{
    const QFontMetrics metrics(widget->font());
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int baseUnit = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    return units * baseUnit / 4;
}
