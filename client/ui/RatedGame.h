#pragma once
// The rated-game dialog: the history of rated games, the user's rating, and who plays which colour
// with what handicap in the next game. Its answer: play, cancel, or reset the record.
#include <QDialog>

class CRatingRecord;
class IMessageBox;
class QLabel;
class QTreeWidget;

class CRatedGame : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 705;
    enum Result { kPlay = 1, kCancel = 2, kReset = 4 };

    // Neither is owned; both must outlive the dialog. The record is prepared for the next game.
    CRatedGame(const CRatingRecord& record, IMessageBox& messages, QWidget* parent = nullptr);

    void OnInitDialog();
    // kPlay, kCancel or kReset.
    int DoModal();

public slots:
    void OnReset();

protected:
    // The list knows its height only once shown: the last game is brought into view then.
    void showEvent(QShowEvent* event) override;

private:
    const CRatingRecord& m_record;
    IMessageBox& m_messages;
    QTreeWidget* m_history;
    QLabel* m_rating;
    QLabel* m_black;
    QLabel* m_white;
    QLabel* m_handicap;
    bool m_initialised = false;
};
