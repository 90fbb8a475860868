/*
 * Shows a modal dialog with two radio groups: one for the side the user controls and one for the
 * number of hint moves. Each button id equals the stored member value. The constructor reads both
 * values from the profile section, and DoModal pushes them into the radios. OK reads the radios
 * back, writes them to the profile and accepts; Cancel changes neither the members nor the
 * profile.
 */
#include "ManualReplay.h"

#include "DialogControls.h"
#include "MessageBox.h"
#include "Profile.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const char* const kSection = "ManualReplay";

int ReadChoice(const IProfile& profile, const char* key, int last)
{
    const int value = profile.GetInt(kSection, key, 0);
    // Casting to unsigned turns a negative value into a huge one, so one comparison rejects both
    // ends. With last 5, a stored -1 or 6 gives 0, while 3 stays 3.
    return static_cast<unsigned>(value) <= static_cast<unsigned>(last) ? value : 0;
}

} // namespace

CManualReplay::CManualReplay(IProfile& profile, QWidget* parent)
    : QDialog(parent), m_profile(profile)
{
    m_colorType = ReadChoice(profile, "ColorType", 2);
    m_hintType = ReadChoice(profile, "HintType", 5);

    setWindowTitle(QStringLiteral("手动打谱"));

    auto* colorBox = new QGroupBox(QStringLiteral("你控制"));
    auto* colorRow = new QHBoxLayout(colorBox);
    m_colorGroup = new QButtonGroup(this);
    const QString colors[] = {QStringLiteral("双方"), QStringLiteral("黑方"), QStringLiteral("白方")};
    for (int i = 0; i < 3; ++i) {
        // The colour radios are named 2041 to 2043 and the hint radios 2044 to 2049, so the two
        // ranges never overlap.
        auto* radio = NamedControl(new QRadioButton(colors[i]), 2041 + i);
        m_colorGroup->addButton(radio, i);
        colorRow->addWidget(radio);
    }
    colorRow->addStretch(1);

    auto* hintBox = new QGroupBox(QStringLiteral("提示几手"));
    auto* hintRow = new QHBoxLayout(hintBox);
    m_hintGroup = new QButtonGroup(this);
    const QString hints[] = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                             QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("0")};
    for (int i = 0; i < 6; ++i) {
        auto* radio = NamedControl(new QRadioButton(hints[i]), 2044 + i);
        m_hintGroup->addButton(radio, i);
        hintRow->addWidget(radio);
    }
    hintRow->addStretch(1);

    auto* note = NamedControl(
        new QLabel(QStringLiteral("注意：打谱只能按原谱顺序走，不能试走；提示是指接着当前棋步提示，选择几就提示几手，"
                                  "提示的闪烁的图标可能较难辨认")),
        2002);
    note->setWordWrap(true);

    auto* buttons = OkCancelButtons(this, [this] { OnOK(); });

    auto* column = new QVBoxLayout(this);
    column->addWidget(colorBox);
    column->addWidget(hintBox);
    column->addWidget(note);
    column->addWidget(buttons);
    setFixedWidth(360);
}

void CManualReplay::OnInitDialog()
{
    DoDataExchange(false);
}

int CManualReplay::DoModal()
{
    OnInitDialog();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CManualReplay::DoDataExchange(bool save)
{
    if (save) {
        m_colorType = m_colorGroup->checkedId();
        m_hintType = m_hintGroup->checkedId();
        return;
    }
    // button() gives null for an id that no radio has, and then no radio is checked.
    if (QAbstractButton* b = m_colorGroup->button(m_colorType))
        b->setChecked(true);
    if (QAbstractButton* b = m_hintGroup->button(m_hintType))
        b->setChecked(true);
}

void CManualReplay::OnOK()
{
    DoDataExchange(true);
    // Both values are saved before accept, so the next dialog built on the same profile starts
    // from them.
    m_profile.SetInt(kSection, "ColorType", m_colorType);
    m_profile.SetInt(kSection, "HintType", m_hintType);
    accept();
}
