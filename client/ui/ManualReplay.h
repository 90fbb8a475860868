#pragma once
// The manual-replay dialog: which side the user plays through a record and how many moves the hints
// show, remembered in the profile section "ManualReplay".
#include <QDialog>

class IProfile;
class QButtonGroup;

class CManualReplay : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 710;

    // Reads "ManualReplay" from profile (not owned; it must outlive the dialog).
    explicit CManualReplay(IProfile& profile, QWidget* parent = nullptr);

    void OnInitDialog();
    int DoModal();
    // The number of moves each hint shows: the sixth radio ("0") means none.
    int HintMoves() const { return (m_hintType + 1) % 6; }

    int m_colorType = 0; // 0 both sides, 1 Black, 2 White
    int m_hintType = 0;  // index of the hint radio

public slots:
    void OnOK();

private:
    void DoDataExchange(bool save);

    IProfile& m_profile;
    QButtonGroup* m_colorGroup;
    QButtonGroup* m_hintGroup;
};
