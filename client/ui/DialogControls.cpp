#include "DialogControls.h"

#include "MessageBox.h"
#include "UiText.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QPushButton>

QDialogButtonBox* OkCancelButtons(QDialog* dialog, std::function<void()> onOk)
{
    auto* buttons = new QDialogButtonBox;
    auto* ok = NamedControl(buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole), IDOK);
    auto* cancel = NamedControl(buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole), IDCANCEL);
    ok->setDefault(true);
    if (onOk)
        QObject::connect(ok, &QPushButton::clicked, dialog, std::move(onOk));
    else
        QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return buttons;
}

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
