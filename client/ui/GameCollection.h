// CGameCollection: the dialog that lists the built-in games and hands back the chosen one's
// names and SGF text. The view shows it with DoModal and, on OK, loads the choice into the
// document (LoadCollectionGame).
#pragma once

#include "GameCollectionEntry.h"

#include <QDialog>

class QListWidget;
class QPushButton;

class CGameCollection : public QDialog
{
    Q_OBJECT
public:
    // Control ids of the dialog's template.
    static constexpr int IDD = 709;
    static constexpr int IDC_LIST = 2071;

    explicit CGameCollection(QWidget* parent = nullptr);

    // Shows the dialog modally: QDialog::Accepted on OK (the choice may still be empty when no
    // line was selected), QDialog::Rejected on Cancel.
    int DoModal();

    const std::string& BlackName() const { return m_choice.blackName; }
    const std::string& WhiteName() const { return m_choice.whiteName; }
    const std::string& GameText() const { return m_choice.game; }
    const CGameCollectionChoice& Choice() const { return m_choice; }
    bool ShowsCjkNames() const { return m_cjkNames; }

    QListWidget* List() const { return m_list; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

    // The list lines, and the one chosen last time selected.
    void OnInitDialog();
    void OnDblclkList();
    void OnOK();

    // Dialog units of the template's font to pixels.
    QRect DialogRect(int x, int y, int width, int height) const;

protected:
    void accept() override { OnOK(); }

private:
    CGameCollectionChoice m_choice;
    bool m_cjkNames = false;
    QListWidget* m_list = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
