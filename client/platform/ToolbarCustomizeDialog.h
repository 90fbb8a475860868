// The toolbar customisation dialog: shows or hides each toolbar, adds, removes and moves its
// buttons, shows a button's text beside its image, and resets a toolbar to its original buttons.
// Changes apply at once.
#pragma once

#include <QDialog>
#include <vector>

class CommandToolBar;
class FrameWindow;
class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;

class ToolbarCustomizeDialog : public QDialog
{
    Q_OBJECT
public:
    // commands: the ids offered as buttons (the menus' commands).
    ToolbarCustomizeDialog(FrameWindow& frame, std::vector<int> commands, QWidget* parent = nullptr);

    CommandToolBar* CurrentToolBar() const;
    void SelectToolBar(int index);
    void AddCommand(int id);
    void AddSeparator();
    void RemoveButton(int row);
    void MoveButton(int row, int delta);
    void ResetCurrent();

    QListWidget* CommandList() const { return m_commandList; }
    QListWidget* ButtonList() const { return m_buttonList; }

private:
    void FillButtons();
    void UpdateControls();

    FrameWindow& m_frame;
    std::vector<int> m_commands;
    QComboBox* m_toolBarBox;
    QCheckBox* m_visibleBox;
    QCheckBox* m_textBox;
    QListWidget* m_commandList;
    QListWidget* m_buttonList;
    QPushButton* m_addButton;
    QPushButton* m_separatorButton;
    QPushButton* m_removeButton;
    QPushButton* m_upButton;
    QPushButton* m_downButton;
    QPushButton* m_resetButton;
};
