// CPlayersPane: names, clocks and captured stones of both players; White's group on top.
#pragma once

#include "QueltoNode.h"

#include <QWidget>
#include <string>

class ElidedLabel;
class QLabel;

class CPlayersPane : public QWidget
{
    Q_OBJECT
public:
    explicit CPlayersPane(QWidget* parent = nullptr);

    // UTF-8 names; an empty one shows as one blank.
    void SetPlayerNames(const std::string& blackName, const std::string& whiteName);
    void SetClocks(const CClockState& black, const CClockState& white);
    // Timer on: the time left, and in byo-yomi " (n)" with the periods left + 1; else the time used.
    static std::string FormatClock(const CClockState& clock);
    // The engine's black and white prisoner counts, in that order: stones captured by Black are
    // White's losses and show in White's group.
    void SetCaptures(int blackPrisoners, int whitePrisoners);

    // group 0 White, 1 Black; task 0 the clock, 1 the captures.
    int GroupCount() const { return 2; }
    // The whole name, however much of it the card has room for.
    QString GroupCaption(int group) const;
    QString TaskText(int group, int task) const;

private:
    struct Group {
        QLabel* icon;
        ElidedLabel* caption;
        QLabel* taskIcon[2];
        QLabel* task[2];
    };
    QWidget* MakeGroup(Group& group, int stoneIcon, int captureImage);

    Group m_groups[2];
};
