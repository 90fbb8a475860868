/*
 * A modal dialog for choosing a starting rank from a combo box of string-table entries. DoModal
 * fills and selects the combo through OnInitDialog, runs the dialog, and reports IDOK or IDCANCEL.
 * On OK, accept copies the chosen index into m_rankIndex, so the caller sets that field before
 * DoModal and reads it afterwards.
 */
#include "RatedGameInit.h"

#include "DialogControls.h"
#include "MessageBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int IDS_FIRST_RANK = 1011; // "10 级"
constexpr int kRanks = 17;           // to "7 段"
} // namespace

CRatedGameInit::CRatedGameInit(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("初始化对局级别"));
    m_rankCombo = NamedControl(new QComboBox, 2101);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("你现在的级别:"), m_rankCombo);

    auto* buttons = OkCancelButtons(this);

    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);
}

void CRatedGameInit::OnInitDialog()
{
    // The guard fills the combo only on the first run, so calling DoModal again does not append
    // the 17 ranks a second time.
    if (!m_initialised) {
        FillComboFromStrings(m_rankCombo, IDS_FIRST_RANK, kRanks);
        m_initialised = true;
    }
    // This runs on every call, so each run opens on the rank the caller last stored, not on the
    // combo's previous state.
    SetComboChoice(m_rankCombo, m_rankIndex);
}

int CRatedGameInit::DoModal()
{
    OnInitDialog();
    // Any result other than Accepted, including closing the window, maps to IDCANCEL.
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CRatedGameInit::accept()
{
    // The choice is read before the base accept closes the dialog, so m_rankIndex holds the new
    // rank by the time exec returns.
    m_rankIndex = ComboChoice(m_rankCombo);
    QDialog::accept();
}
