// A toolbar built from command ids (0 a separator) that the user may customise and reset.
// Its buttons are the router's actions, so they follow the commands' rules.
#pragma once

#include <QToolBar>
#include <set>
#include <vector>

class CommandRouter;
class QToolButton;

class CommandToolBar : public QToolBar
{
    Q_OBJECT
public:
    CommandToolBar(int barId, int resourceId, const QString& title, std::vector<int> defaultButtons,
                   CommandRouter& router, QWidget* parent = nullptr);

    int BarId() const { return m_barId; }
    int ResourceId() const { return m_resourceId; }
    const std::vector<int>& Buttons() const { return m_buttons; }
    const std::vector<int>& DefaultButtons() const { return m_defaultButtons; }
    const std::set<int>& TextBesideButtons() const { return m_textBeside; }

    void SetButtons(const std::vector<int>& ids);
    // Shows the command's text beside its image.
    void SetButtonText(int id, bool beside);
    bool ButtonShowsText(int id) const { return m_textBeside.count(id) != 0; }
    // Back to the original buttons; then ToolbarReset is emitted.
    void ResetToDefault();
    // A customise entry at the end of the bar that sends this command, with this text.
    void EnableCustomizeButton(int commandId, const QString& text);
    QToolButton* CustomizeButton() const { return m_customizeButton; }
    QToolButton* ButtonFor(int id) const;

signals:
    void ToolbarReset(int resourceId);

private:
    void Rebuild();

    int m_barId;
    int m_resourceId;
    std::vector<int> m_defaultButtons;
    std::vector<int> m_buttons;
    std::set<int> m_textBeside;
    CommandRouter& m_router;
    int m_customizeCommand = 0;
    QString m_customizeText;
    QToolButton* m_customizeButton = nullptr;
    QAction* m_customizeAction = nullptr;
};
