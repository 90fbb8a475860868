#pragma once
// The About box: the program's name and interface version, and who made the engine and the icons.
#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 100;

    // engineCredit: the engine's credit line; empty for the engine's own.
    explicit CAboutDlg(QWidget* parent = nullptr, const QString& engineCredit = {});

    void OnInitDialog();
    int DoModal();

    // The lines of the credits box, each ending in "\r\n".
    QString CreditsText() const;
    // The engine library's credit line.
    static QString EngineCredit();

private:
    QString m_engineCredit;
    QPlainTextEdit* m_credits;
};
