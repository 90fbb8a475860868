/*
 * Builds a dialog whose combo box picks one of the frame's command toolbars. The right list
 * mirrors that bar's button ids, with 0 as a separator, and the left list offers the commands
 * passed in. Each edit reads the bar's button vector, changes a copy and writes it back with
 * SetButtons. FillButtons then rebuilds the right list from the bar, and UpdateControls enables
 * the controls for the selected row. Edits reach the toolbar at once; the dialog keeps no pending
 * copy, and Close only rejects.
 */
#include "ToolbarCustomizeDialog.h"

#include "CommandToolBar.h"
#include "FrameWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace {
// Role under which every list item keeps its command id; separators keep 0.
constexpr int kIdRole = Qt::UserRole + 1;
const QString kSeparatorText = QStringLiteral("———— 分隔线 ————");
} // namespace

ToolbarCustomizeDialog::ToolbarCustomizeDialog(FrameWindow& frame, std::vector<int> commands, QWidget* parent)
    : QDialog(parent), m_frame(frame), m_commands(std::move(commands))
{
    setWindowTitle(QStringLiteral("自定义"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_toolBarBox = new QComboBox(this);
    for (CommandToolBar* bar : m_frame.CommandToolBars())
        m_toolBarBox->addItem(bar->windowTitle());
    m_visibleBox = new QCheckBox(QStringLiteral("显示工具栏"), this);
    m_resetButton = new QPushButton(QStringLiteral("重置(&R)"), this);

    m_commandList = new QListWidget(this);
    // Ids the frame's command table does not know are skipped, so the left list can be shorter
    // than m_commands.
    for (int id : m_commands) {
        const CommandInfo* info = m_frame.Commands().Find(id);
        if (!info)
            continue;
        auto* item = new QListWidgetItem(info->icon, CommandTable::PlainText(info->text), m_commandList);
        item->setData(kIdRole, id);
        item->setToolTip(info->prompt);
    }
    m_buttonList = new QListWidget(this);
    m_textBox = new QCheckBox(QStringLiteral("在图像旁显示文字"), this);

    m_addButton = new QPushButton(QStringLiteral("添加(&A) >"), this);
    m_separatorButton = new QPushButton(QStringLiteral("分隔线(&S) >"), this);
    m_removeButton = new QPushButton(QStringLiteral("< 删除(&D)"), this);
    m_upButton = new QPushButton(QStringLiteral("上移(&U)"), this);
    m_downButton = new QPushButton(QStringLiteral("下移(&W)"), this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("工具栏:"), this));
    top->addWidget(m_toolBarBox, 1);
    top->addWidget(m_visibleBox);
    top->addWidget(m_resetButton);

    auto* middle = new QVBoxLayout;
    middle->addStretch();
    for (QPushButton* button : {m_addButton, m_separatorButton, m_removeButton, m_upButton, m_downButton})
        middle->addWidget(button);
    middle->addStretch();

    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("命令:"), this), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("工具栏按钮:"), this), 0, 2);
    lists->addWidget(m_commandList, 1, 0);
    lists->addLayout(middle, 1, 1);
    lists->addWidget(m_buttonList, 1, 2);
    lists->addWidget(m_textBox, 2, 2);

    auto* box = new QDialogButtonBox(this);
    QPushButton* close = box->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(lists, 1);
    layout->addWidget(box);
    resize(600, 420);

    // The signal passes the new index, which SelectToolBar then finds equal to the current one, so
    // it refills the lists.
    connect(m_toolBarBox, &QComboBox::currentIndexChanged, this, &ToolbarCustomizeDialog::SelectToolBar);
    connect(m_visibleBox, &QCheckBox::toggled, this, [this](bool on) {
        if (CommandToolBar* bar = CurrentToolBar())
            bar->setVisible(on);
    });
    connect(m_resetButton, &QPushButton::clicked, this, &ToolbarCustomizeDialog::ResetCurrent);
    connect(m_addButton, &QPushButton::clicked, this, [this] {
        if (QListWidgetItem* item = m_commandList->currentItem())
            AddCommand(item->data(kIdRole).toInt());
    });
    connect(m_commandList, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { AddCommand(item->data(kIdRole).toInt()); });
    connect(m_separatorButton, &QPushButton::clicked, this, &ToolbarCustomizeDialog::AddSeparator);
    connect(m_removeButton, &QPushButton::clicked, this, [this] { RemoveButton(m_buttonList->currentRow()); });
    connect(m_upButton, &QPushButton::clicked, this, [this] { MoveButton(m_buttonList->currentRow(), -1); });
    connect(m_downButton, &QPushButton::clicked, this, [this] { MoveButton(m_buttonList->currentRow(), 1); });
    connect(m_buttonList, &QListWidget::currentRowChanged, this, &ToolbarCustomizeDialog::UpdateControls);
    connect(m_commandList, &QListWidget::currentRowChanged, this, &ToolbarCustomizeDialog::UpdateControls);
    // Only a command row (nonzero id) can change its text setting; a separator row is ignored.
    connect(m_textBox, &QCheckBox::toggled, this, [this](bool on) {
        CommandToolBar* bar = CurrentToolBar();
        QListWidgetItem* item = m_buttonList->currentItem();
        if (bar && item && item->data(kIdRole).toInt() != 0)
            bar->SetButtonText(item->data(kIdRole).toInt(), on);
    });

    // After the first addItem the combo already stands at 0, so when toolbars exist this fills the
    // button list directly.
    SelectToolBar(0);
}

CommandToolBar* ToolbarCustomizeDialog::CurrentToolBar() const
{
    const int index = m_toolBarBox->currentIndex();
    const auto& bars = m_frame.CommandToolBars();
    // An index of -1 (empty combo) or one past the bars gives null, and every caller here treats
    // null as no toolbar.
    return index >= 0 && index < int(bars.size()) ? bars[index] : nullptr;
}

void ToolbarCustomizeDialog::SelectToolBar(int index)
{
    if (m_toolBarBox->currentIndex() != index) {
        m_toolBarBox->setCurrentIndex(index); // comes back here through the signal
        return;
    }
    FillButtons();
}

void ToolbarCustomizeDialog::FillButtons()
{
    // Blocks currentRowChanged while the list is cleared and refilled, so UpdateControls runs once
    // at the end and not once per item.
    const QSignalBlocker block(m_buttonList);
    m_buttonList->clear();
    CommandToolBar* bar = CurrentToolBar();
    if (bar) {
        const QSignalBlocker blockVisible(m_visibleBox);
        // isVisible is false while the frame itself is hidden, so a bar that is only not
        // explicitly hidden also counts as shown.
        m_visibleBox->setChecked(bar->isVisible() || !bar->isHidden());
        for (int id : bar->Buttons()) {
            QListWidgetItem* item;
            if (id == 0) {
                item = new QListWidgetItem(kSeparatorText, m_buttonList);
            } else {
                const CommandInfo* info = m_frame.Commands().Find(id);
                // A button whose id is missing from the command table shows its number and no
                // icon.
                item = new QListWidgetItem(info ? info->icon : QIcon(),
                                           info ? CommandTable::PlainText(info->text) : QString::number(id),
                                           m_buttonList);
            }
            item->setData(kIdRole, id);
        }
    }
    UpdateControls();
}

void ToolbarCustomizeDialog::UpdateControls()
{
    CommandToolBar* bar = CurrentToolBar();
    const int row = m_buttonList->currentRow();
    const int count = m_buttonList->count();
    const bool hasRow = bar && row >= 0 && row < count;
    m_addButton->setEnabled(bar && m_commandList->currentItem());
    m_separatorButton->setEnabled(bar != nullptr);
    m_removeButton->setEnabled(hasRow);
    m_upButton->setEnabled(hasRow && row > 0);
    m_downButton->setEnabled(hasRow && row + 1 < count);
    m_resetButton->setEnabled(bar != nullptr);
    // No selected row, or a separator, gives id 0, which disables and unchecks the text box. bar
    // is only dereferenced when id is nonzero, and that implies hasRow and so a bar.
    const int id = hasRow ? m_buttonList->item(row)->data(kIdRole).toInt() : 0;
    // Blocked so that setting the check state does not fire the toggled handler and call
    // SetButtonText.
    const QSignalBlocker block(m_textBox);
    m_textBox->setEnabled(id != 0);
    m_textBox->setChecked(id != 0 && bar->ButtonShowsText(id));
}

void ToolbarCustomizeDialog::AddCommand(int id)
{
    CommandToolBar* bar = CurrentToolBar();
    if (!bar || !m_frame.Commands().Find(id))
        return;
    std::vector<int> buttons = bar->Buttons();
    const int row = m_buttonList->currentRow();
    // Inserts after the selected button, or at the end when nothing is selected. Example: buttons
    // {5, 0, 7} with row 1 selected give at = 2.
    int at = row >= 0 ? row + 1 : int(buttons.size());
    // A bar shows each command once: one already on it moves to the new place.
    const auto present = std::find(buttons.begin(), buttons.end(), id);
    if (present != buttons.end()) {
        // Example: buttons {5, 0, 7}, adding 5 with row 2 selected: at = 3, and from = 0 is before
        // it, so at becomes 2. Erasing leaves {0, 7}, and the result is {0, 7, 5}.
        const int from = int(present - buttons.begin());
        buttons.erase(present);
        if (from < at)
            --at;
    }
    // The ids showing text are read before SetButtons and set on again afterwards.
    const std::set<int> text = bar->TextBesideButtons();
    buttons.insert(buttons.begin() + at, id);
    bar->SetButtons(buttons);
    for (int shown : text)
        bar->SetButtonText(shown, true);
    FillButtons();
    // Selecting the new button makes the next add land right after it.
    m_buttonList->setCurrentRow(at);
}

void ToolbarCustomizeDialog::AddSeparator()
{
    CommandToolBar* bar = CurrentToolBar();
    if (!bar)
        return;
    std::vector<int> buttons = bar->Buttons();
    const int row = m_buttonList->currentRow();
    // Separators are never merged, so several id-0 entries can stand side by side.
    const int at = row >= 0 ? row + 1 : int(buttons.size());
    buttons.insert(buttons.begin() + at, 0);
    bar->SetButtons(buttons);
    FillButtons();
    m_buttonList->setCurrentRow(at);
}

void ToolbarCustomizeDialog::RemoveButton(int row)
{
    CommandToolBar* bar = CurrentToolBar();
    if (!bar || row < 0 || row >= int(bar->Buttons().size()))
        return;
    std::vector<int> buttons = bar->Buttons();
    buttons.erase(buttons.begin() + row);
    bar->SetButtons(buttons);
    FillButtons();
    // Keeps the selection at the same position, or on the new last row when the last button was
    // removed. With an emptied list the row is -1, which clears the selection.
    m_buttonList->setCurrentRow(std::min(row, m_buttonList->count() - 1));
}

void ToolbarCustomizeDialog::MoveButton(int row, int delta)
{
    CommandToolBar* bar = CurrentToolBar();
    if (!bar)
        return;
    std::vector<int> buttons = bar->Buttons();
    const int to = row + delta;
    // A move past either end is ignored; for example, moving row 0 up gives to = -1.
    if (row < 0 || row >= int(buttons.size()) || to < 0 || to >= int(buttons.size()))
        return;
    std::swap(buttons[row], buttons[to]);
    const std::set<int> text = bar->TextBesideButtons();
    bar->SetButtons(buttons);
    for (int id : text)
        bar->SetButtonText(id, true);
    FillButtons();
    m_buttonList->setCurrentRow(to);
}

void ToolbarCustomizeDialog::ResetCurrent()
{
    if (CommandToolBar* bar = CurrentToolBar())
        bar->ResetToDefault();
    // Refilled even with no bar, so the list is cleared and the controls are updated.
    FillButtons();
}
