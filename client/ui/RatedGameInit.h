#pragma once
// The starting-rank dialog of rated games, asked once before the first rated game.
#include <QDialog>

class QComboBox;

class CRatedGameInit : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 706;

    explicit CRatedGameInit(QWidget* parent = nullptr);

    void OnInitDialog();
    int DoModal();
    void accept() override;

    // Index into "10 级" .. "7 段"; the caller sets it before and reads it after OK.
    int m_rankIndex = 0;

private:
    QComboBox* m_rankCombo;
    bool m_initialised = false;
};
