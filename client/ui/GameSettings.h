#pragma once
// The game-settings dialog: a new game's players, the computer's strength, the human side's clock
// and the rules, remembered in the profile section "NewGame"; in change-settings mode the same
// dialog edits the game in hand and remembers nothing.
#include <QDialog>
#include <QString>

class IProfile;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;

// The clock of the human side, as the document takes it.
struct CTimeSettings {
    bool on = false;
    int mainSeconds = 0;
    int periodSeconds = 0;
    int periods = 0;
};

class CGameSettings : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 701;

    // Reads "NewGame" from profile (not owned; it must outlive the dialog).
    explicit CGameSettings(IProfile& profile, QWidget* parent = nullptr);

    // Fills the combos, applies the mode, loads the controls; DoModal runs it first.
    void OnInitDialog();
    // IDOK or IDCANCEL.
    int DoModal();

    int GetMoveSeconds() const;
    float GetKomi() const;
    QString GetBlackName() const { return m_blackName; }
    QString GetWhiteName() const { return m_whiteName; }
    CTimeSettings GetTimeSettings() const;
    void SetMoveSeconds(int seconds);
    void SetKomi(float komi);
    void SetTimeSettings(const CTimeSettings& settings);

    // The choices, loaded into the controls when the dialog opens and read back on OK.
    int m_blackPlayer = 0;   // 1: Black is the computer
    int m_whitePlayer = 1;   // 1: White is the computer
    int m_computerType = 0;  // 0 by level, 1 by seconds per move
    int m_levelIndex = 6;    // level = choice + 15
    int m_secondsIndex = 0;  // into {5, 10, 15, 20, 30, 60, 90, 120}
    int m_timeLimit = 0;     // the human side plays under a clock
    int m_mainTimeIndex = 3; // into {0, 10, 20, 30, 60} minutes
    int m_byoTimeIndex = 3;  // into {0, 10, 20, 30, 60} seconds
    int m_byoNumIndex = 9;   // periods = choice + 1
    int m_sizeIndex = 0;     // into {19, 13, 9}
    int m_handicapIndex = 0; // 0 even with komi, 1 even without, 2..9 stones
    int m_komiIndex = 7;     // into {0, 0.5, 1.5, ... 9.5}
    QString m_blackName;
    QString m_whiteName;
    bool m_changeSettings = false;

public slots:
    void OnOK();
    void OnTimeLimitClicked();
    void OnLevelModeClicked();
    void OnTimeModeClicked();
    void OnHandicapChanged();
    void OnByoTimeChanged();

private:
    void DoDataExchange(bool save);
    void UpdateControls();

    IProfile& m_profile;
    QButtonGroup* m_blackGroup;
    QButtonGroup* m_whiteGroup;
    QButtonGroup* m_computerGroup;
    QComboBox* m_levelCombo;
    QComboBox* m_secondsCombo;
    QCheckBox* m_timeLimitCheck;
    QComboBox* m_mainTimeCombo;
    QComboBox* m_byoTimeCombo;
    QComboBox* m_byoNumCombo;
    QComboBox* m_sizeCombo;
    QComboBox* m_handicapCombo;
    QComboBox* m_komiCombo;
    QLineEdit* m_blackNameEdit;
    QLineEdit* m_whiteNameEdit;
    bool m_initialised = false;
};
