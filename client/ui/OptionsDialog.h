#pragma once
// The options dialog: the board view's coordinates, replay speed and sounds. The view loads the
// members before the dialog runs and copies them back after OK; choosing a stone sound plays it
// at once on the view's sound player.
#include <QDialog>
#include <QString>

class CSxAudio;
class QCheckBox;
class QComboBox;
class QSlider;

class COptionsDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 703;

    // audio: the view's sound player for the preview (not owned, may be null); waveFolder: the folder
    // of the wave files, ending in "/".
    explicit COptionsDialog(CSxAudio* audio = nullptr, const QString& waveFolder = {}, QWidget* parent = nullptr);

    void OnInitDialog();
    // IDOK or IDCANCEL; the members hold the controls' values only after OK.
    int DoModal();
    void accept() override;

    int m_showCoordinates = 0;
    int m_coordinateStyle = 0; // 0 international, 1 Japanese
    int m_replaySpeed = 5;     // 0 slow .. 10 fast
    int m_stoneSoundOn = 0;
    int m_stoneSound = 0;      // 0..5: "Stone1.wav" .. "Stone6.wav"
    int m_voiceOn = 0;
    int m_voice = 0;
    int m_readoutOn = 0;
    int m_readoutVoice = 1;
    CSxAudio* m_audio;

public slots:
    void OnStoneSoundChanged();

private:
    void DoDataExchange(bool save);

    QString m_waveFolder;
    QCheckBox* m_coordinatesCheck;
    QComboBox* m_styleCombo;
    QSlider* m_speedSlider;
    QCheckBox* m_stoneSoundCheck;
    QComboBox* m_stoneSoundCombo;
    QCheckBox* m_voiceCheck;
    QComboBox* m_voiceCombo;
    QCheckBox* m_readoutCheck;
    QComboBox* m_readoutCombo;
    bool m_initialised = false;
};
