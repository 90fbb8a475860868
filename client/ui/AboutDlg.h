#pragma once
// The About box: the program's name and interface version, and who made the engine and the icons.
#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 100;

    // engineCredit: the engine's credit line; empty for the engine's own.
    explicit CAboutDlg(QWidget* parent = nullptr, const QString& engineCredit = {});

    void OnInitDialog();
    // Runs the box; when its link was clicked, the box closes and the page opener runs.
    int DoModal();
    // What the link (control 2021) opens: the program's own about page.
    void SetPageOpener(std::function<void()> open) { m_openPage = std::move(open); }
    QLabel* Link() const { return m_link; }

    // The lines of the credits box, each ending in "\r\n".
    QString CreditsText() const;
    // The engine library's credit line.
    static QString EngineCredit();

private:
    QString m_engineCredit;
    QPlainTextEdit* m_credits;
    QLabel* m_link;
    std::function<void()> m_openPage;
    bool m_pageRequested = false;
};
