// CAnalysisPane: the win-rate gauge over the list of the engine's five best candidate moves.
#pragma once

#include <QWidget>

class CAnalysisGauge;
class CQueltoDoc;
class ReportListCtrl;
class StoredReportListModel;

class CAnalysisPane : public QWidget
{
    Q_OBJECT
public:
    explicit CAnalysisPane(QWidget* parent = nullptr);

    // Every tick of the view: enabled exactly while the view is in analysis mode; style is the
    // coordinate style of the options (0 or 1). Disabled, it stops the engine's analysis.
    void Update(CQueltoDoc& doc, bool enabled, int style);
    // The selected row, which is the candidate's index; -1 when none.
    int GetSelectedRow() const;

    CAnalysisGauge* Gauge() const { return m_gauge; }
    ReportListCtrl* List() const { return m_list; }

signals:
    // "Quelto-AnalysisClick": a row became selected, or the selected row was rewritten.
    void AnalysisClick();
    // "Quelto-AnalysisDblClk": a row was double-clicked or Enter pressed on it.
    void AnalysisDblClk();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CAnalysisGauge* m_gauge;
    StoredReportListModel* m_rows;
    ReportListCtrl* m_list;
};
