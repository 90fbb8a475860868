#pragma once
// Small helpers the dialogs share: controls named by their template ids, combos filled from the
// string table, and the dialog unit used for column widths.
#include <QString>
#include <QWidget>

#include <functional>

class QComboBox;
class QDialog;
class QDialogButtonBox;

// Names a control by its template id, so that callers and tests find it again.
template <class W>
W* NamedControl(W* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

// The control of a dialog with template id `id`, or null.
template <class W>
W* FindControl(const QWidget* dialog, int id)
{
    return dialog->findChild<W*>(QString::number(id));
}

// The dialogs' 确定 and 取消 buttons, named IDOK and IDCANCEL, OK the default. OK accepts the dialog,
// or runs onOk instead when given (a dialog that checks and stores its values first); Cancel rejects.
QDialogButtonBox* OkCancelButtons(QDialog* dialog, std::function<void()> onOk = {});

// Appends strings first .. first + count - 1 in order.
void FillComboFromStrings(QComboBox* combo, int first, int count);

// The selection of a combo as a choice index, and back; out-of-range choices select nothing.
int ComboChoice(const QComboBox* combo);
void SetComboChoice(QComboBox* combo, int choice);

// Horizontal dialog units in pixels: a quarter of the average width of the Latin letters of the
// widget's font, as dialog templates measure.
int DialogUnitsToPixels(const QWidget* widget, int units);
