// CAnalysisGauge: Black's share of the winning chances as a bar between a black and a white stone.
#pragma once

#include <QIcon>
#include <QWidget>

class CAnalysisGauge : public QWidget
{
    Q_OBJECT
public:
    explicit CAnalysisGauge(QWidget* parent = nullptr);

    // t < 0 hides the bar; otherwise the shown value moves toward t by at most 0.1 per call.
    void SetValue(float target);
    // Hides the bar without moving the shown value.
    void Hide();
    // Hidden, back in the middle.
    void Reset();
    bool IsShown() const { return m_shown; }
    float Value() const { return m_value; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon m_blackStone;
    QIcon m_whiteStone;
    bool m_shown = false;
    float m_value = 0.5f;
};
