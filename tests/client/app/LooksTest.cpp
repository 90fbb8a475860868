// The four looks as drawn: text and icons measured from screenshots of the main window, the
// file menu and the new-game dialog against the colours behind them, disabled controls drawn
// apart from enabled ones, and each look telling itself apart from the others.
#include "AnalysisPane.h"
#include "AppFixture.h"
#include "CommandIds.h"
#include "CommandToolBar.h"
#include "DialogControls.h"
#include "GameSettings.h"
#include "HelpWindow.h"
#include "PlayersPane.h"
#include "Profile.h"
#include "QueltoDoc.h"
#include "ReportListCtrl.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

namespace {

double Channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& c)
{
    return 0.2126 * Channel(c.red()) + 0.7152 * Channel(c.green()) + 0.0722 * Channel(c.blue());
}

double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

int Distance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// The colour most pixels of one row of the area have: the background behind text in that row.
// Taken row by row because bars and captions are vertical gradients.
QColor RowBackground(const QImage& image, const QRect& area, int y)
{
    std::map<QRgb, int> counts;
    for (int x = area.left(); x <= area.right(); ++x)
        ++counts[image.pixel(x, y) | 0xFF000000u];
    const auto best = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return QColor::fromRgb(best->first);
}

// The background halfway down the area.
QColor Background(const QImage& image, const QRect& area)
{
    const QRect r = area.intersected(image.rect());
    return RowBackground(image, r, r.center().y());
}

struct Measured
{
    QColor ink;
    QColor back;
    double contrast = 0.0;
    int inkPixels = 0; // pixels that visibly differ from their background
};

// Text: the stroke colour is the pixel that stands out most from its row's background;
// antialiased edges lie between the two.
Measured MeasureText(const QImage& image, const QRect& area)
{
    Measured m;
    m.contrast = 1.0;
    const QRect r = area.intersected(image.rect());
    m.back = m.ink = Background(image, r);
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const QColor back = RowBackground(image, r, y);
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (Distance(c, back) > 40)
                ++m.inkPixels;
            const double contrast = Contrast(c, back);
            if (contrast > m.contrast) {
                m.contrast = contrast;
                m.ink = c;
                m.back = back;
            }
        }
    }
    return m;
}

// An icon inside an area whose left column is background: the contrast its drawing keeps over a
// quarter of its visible pixels, so that a single dark outline pixel does not carry a washed-out
// picture.
Measured MeasureIcon(const QImage& image, const QRect& area)
{
    Measured m;
    const QRect r = area.intersected(image.rect());
    std::vector<double> contrasts;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const QColor back = image.pixelColor(r.left(), y);
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (Distance(c, back) > 40)
                contrasts.push_back(Contrast(c, back));
        }
    }
    std::sort(contrasts.rbegin(), contrasts.rend());
    m.back = Background(image, r);
    m.ink = m.back;
    m.inkPixels = int(contrasts.size());
    m.contrast = contrasts.empty() ? 1.0 : contrasts[contrasts.size() / 4];
    return m;
}

QString Hex(const QColor& c)
{
    return c.name(QColor::HexRgb);
}

std::string Describe(const Measured& m)
{
    std::ostringstream out;
    out << Hex(m.ink).toStdString() << " on " << Hex(m.back).toStdString() << ": " << m.contrast << ":1 ("
        << m.inkPixels << " ink pixels)";
    return out.str();
}

QRect RectIn(const QWidget* widget, const QWidget* top, const QRect& local)
{
    return QRect(widget->mapTo(top, local.topLeft()), local.size());
}

QRect RectIn(const QWidget* widget, const QWidget* top)
{
    return RectIn(widget, top, widget->rect());
}

struct Look
{
    int command;
    const char* name;
};

const Look kLooks[] = {{ID_VIEW_LOOK_BLUE, "blue"},
                       {ID_VIEW_LOOK_BLACK, "black"},
                       {ID_VIEW_LOOK_SILVER, "silver"},
                       {ID_VIEW_LOOK_AQUA, "aqua"}};

enum class Kind
{
    Text,
    Icon
};

// One thing a person reads in a screenshot.
struct Sample
{
    std::string what;
    Kind kind;
    Measured measured;
};

// What a look shows in the places where it must be itself.
struct LookSignature
{
    QColor caption;    // pane caption background
    QColor menuBar;    // menu bar background
    QColor menu;       // pop-up menu background
    QColor dialog;     // dialog background
};

class LooksTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        Start();
        ASSERT_TRUE(started);
        Frame().resize(1080, 720);
    }

    void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    QString Shot(const char* what, const char* look) const
    {
        return ArtifactDir() + QStringLiteral("/look-%1-%2.png").arg(QLatin1String(what), QLatin1String(look));
    }

    void AddText(std::vector<Sample>& samples, const std::string& what, const QImage& image, const QRect& area)
    {
        samples.push_back({what, Kind::Text, MeasureText(image, area)});
    }

    void AddIcon(std::vector<Sample>& samples, const std::string& what, const QImage& image, const QRect& area)
    {
        samples.push_back({what, Kind::Icon, MeasureIcon(image, area)});
    }

    // The main window: menu bar, toolbar texts and icons, pane captions and their buttons, tabs,
    // the players' heads, the analysis list's header and the status bar.
    void SampleMainWindow(std::vector<Sample>& samples, LookSignature& signature, const char* look)
    {
        CMainFrame& frame = Frame();
        CommandRouter& router = frame.Router();
        router.UpdateAll();
        frame.ShowPane(frame.HistoryPane(), true);
        Settle();
        const QImage shot = frame.grab().toImage();
        ASSERT_FALSE(shot.isNull());
        EXPECT_TRUE(shot.save(Shot("main", look)));

        QMenuBar* bar = frame.menuBar();
        const QRect fileItem = RectIn(bar, &frame, bar->actionGeometry(bar->actions().value(0)));
        AddText(samples, "menu bar 文件", shot, fileItem);
        signature.menuBar = Background(shot, fileItem);

        // Toolbar buttons that show their text: analysis is open, no game runs for Pass and Undo.
        CommandToolBar* common = frame.FindToolBar(ID_BAR_COMMON);
        CommandToolBar* setup = frame.FindToolBar(ID_BAR_SETUP);
        ASSERT_FALSE(router.Action(ID_GAME_PASS)->isEnabled());
        ASSERT_FALSE(router.Action(ID_GAME_UNDO)->isEnabled());
        ASSERT_FALSE(router.Action(ID_FILE_SAVE)->isEnabled());
        ASSERT_TRUE(router.Action(ID_EDIT_ANALYSE)->isEnabled());
        const int iconPart = 24; // margin and the 16-pixel image left of the text
        for (auto [id, what] : {std::pair{ID_GAME_PASS, "toolbar text Pass (disabled)"},
                                std::pair{ID_GAME_UNDO, "toolbar text 悔棋 (disabled)"},
                                std::pair{ID_EDIT_ANALYSE, "toolbar text 分析当前局面"}}) {
            QToolButton* button = (id == ID_EDIT_ANALYSE ? setup : common)->ButtonFor(id);
            ASSERT_NE(button, nullptr) << what;
            ASSERT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon) << what;
            AddText(samples, what, shot, RectIn(button, &frame).adjusted(iconPart, 2, -2, -2));
        }
        // Icons: the magnifier beside its text, the save button's picture while it is disabled.
        {
            QToolButton* analyse = setup->ButtonFor(ID_EDIT_ANALYSE);
            const QRect button = RectIn(analyse, &frame);
            AddIcon(samples, "toolbar icon 分析 (magnifier)", shot,
                    QRect(button.left(), button.top(), iconPart, button.height()));
            AddIcon(samples, "toolbar icon 保存 (disabled)", shot, RectIn(common->ButtonFor(ID_FILE_SAVE), &frame));
        }

        // The players pane's caption, its buttons, and the head above a player's clock.
        QDockWidget* players = frame.PlayersPane();
        const int captionHeight = players->widget()->geometry().top();
        ASSERT_GT(captionHeight, 8);
        const QRect caption = RectIn(players, &frame, QRect(0, 0, players->width() / 2, captionHeight));
        AddText(samples, "pane caption 对弈者", shot, caption.adjusted(1, 1, -1, -1));
        signature.caption = Background(shot, caption.adjusted(1, 1, -1, -1));
        int captionButtons = 0;
        for (QAbstractButton* button : players->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!button->isVisible())
                continue;
            ++captionButtons;
            AddIcon(samples, std::string("pane caption button ") + button->metaObject()->className() +
                                 std::to_string(captionButtons),
                    shot, RectIn(button, &frame));
        }
        EXPECT_GE(captionButtons, 1);
        QLabel* head = nullptr;
        for (QLabel* label : frame.Players()->findChildren<QLabel*>()) {
            if (label->text() == QStringLiteral("你"))
                head = label;
        }
        ASSERT_NE(head, nullptr);
        AddText(samples, "players pane head 你", shot, RectIn(head, &frame));

        // The tabs under the history pane: the one in front and one behind.
        QTabBar* tabs = nullptr;
        for (QTabBar* candidate : frame.findChildren<QTabBar*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (candidate->isVisible() && candidate->count() >= 3)
                tabs = candidate;
        }
        ASSERT_NE(tabs, nullptr);
        for (int i = 0; i < 2; ++i) {
            AddText(samples, std::string("pane tab ") + (i == tabs->currentIndex() ? "(front) " : "(behind) ") +
                                 tabs->tabText(i).toStdString(),
                    shot, RectIn(tabs, &frame, tabs->tabRect(i)).adjusted(3, 3, -3, -3));
        }

        QLabel* message = frame.statusBar()->findChild<QLabel*>(QStringLiteral("MessagePane"));
        ASSERT_NE(message, nullptr);
        AddText(samples, "status bar 就绪", shot, RectIn(message, &frame).adjusted(2, 2, -2, -2));

        // The analysis pane with candidates, then as it is while nothing is analysed (list disabled).
        frame.ShowPane(frame.AnalysisPane(), true);
        Settle();
        CQueltoDoc& doc = *app->Document();
        frame.Analysis()->Update(doc, true, 0);
        doc.m_candidates[0] = {3, 15, 1520, 0.32f};
        doc.m_candidates[1] = {15, 15, 830, 0.29f};
        doc.m_candidates[2] = {9, 9, 410, 0.27f};
        for (int i = 0; i < 4; ++i)
            frame.Analysis()->Update(doc, true, 0);
        auto* analysisList = frame.Analysis()->findChild<ReportListCtrl*>();
        ASSERT_NE(analysisList, nullptr);
        ASSERT_EQ(analysisList->GetItemCount(), 3);
        const QImage analysisShot = frame.grab().toImage();
        EXPECT_TRUE(frame.AnalysisPane()->grab().save(Shot("analysis", look)));
        // A row that is not selected: list text on the list's background.
        AddText(samples, "analysis list row", analysisShot,
                RectIn(analysisList->viewport(), &frame, analysisList->visualRect(analysisList->model()->index(1, 0)))
                    .adjusted(18, 1, -1, -1));
        frame.Analysis()->Update(doc, false, 0);
        ASSERT_FALSE(analysisList->isEnabled());
        const QImage idleShot = frame.grab().toImage();
        QHeaderView* header = analysisList->horizontalHeader();
        AddText(samples, "analysis list header (disabled)", idleShot,
                RectIn(header, &frame,
                       QRect(header->sectionViewportPosition(0), 0, header->sectionSize(0), header->height()))
                    .adjusted(3, 3, -3, -3));
        frame.ShowPane(frame.HistoryPane(), true);
        Settle();
    }

    // The file menu open at the first start: an enabled item and a disabled one, neither with a picture.
    void SampleFileMenu(std::vector<Sample>& samples, LookSignature& signature, const char* look)
    {
        QMenu* menu = Frame().menuBar()->actions().value(0)->menu();
        ASSERT_NE(menu, nullptr);
        menu->popup(Frame().mapToGlobal(QPoint(10, 30)));
        Settle();
        const QImage shot = menu->grab().toImage();
        EXPECT_TRUE(shot.save(Shot("file-menu", look)));
        CommandRouter& router = Frame().Router();
        QAction* enabled = router.Action(ID_GAME_COLLECTION);
        QAction* disabled = router.Action(ID_FILE_SAVE_AS);
        ASSERT_TRUE(enabled->isEnabled());
        ASSERT_FALSE(disabled->isEnabled());
        ASSERT_TRUE(enabled->icon().isNull());
        ASSERT_TRUE(disabled->icon().isNull());
        // Inside the menu's frame, which the items' rectangles may touch.
        const QRect enabledRect = menu->actionGeometry(enabled).adjusted(3, 0, -3, 0);
        const QRect disabledRect = menu->actionGeometry(disabled).adjusted(3, 0, -3, 0);
        AddText(samples, "file menu 打开棋谱库...", shot, enabledRect);
        AddText(samples, "file menu 另存为... (disabled)", shot, disabledRect);
        signature.menu = Background(shot, enabledRect);
        menu->hide();
        Settle();
    }

    // The new-game dialog as it opens: level mode, no clock, so the seconds and clock combos are off.
    void SampleNewGameDialog(std::vector<Sample>& samples, LookSignature& signature, const char* look)
    {
        CMemoryProfile profile;
        CGameSettings dialog(profile, &Frame());
        dialog.OnInitDialog();
        dialog.show();
        Settle();
        const QImage shot = dialog.grab().toImage();
        EXPECT_TRUE(shot.save(Shot("new-game", look)));

        auto comboText = [&dialog](int id) {
            auto* combo = FindControl<QComboBox>(&dialog, id);
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            const QRect field =
                combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
            return RectIn(combo, &dialog, field).adjusted(1, 1, -1, -1);
        };
        ASSERT_TRUE(FindControl<QComboBox>(&dialog, 2101)->isEnabled());
        ASSERT_FALSE(FindControl<QComboBox>(&dialog, 2105)->isEnabled());
        AddText(samples, "dialog combo 2101 (level)", shot, comboText(2101));
        AddText(samples, "dialog combo 2105 (seconds, disabled)", shot, comboText(2105));
        AddText(samples, "dialog combo 2111 (main time, disabled)", shot, comboText(2111));
        AddText(samples, "dialog edit 2051 (name)", shot,
                RectIn(FindControl<QLineEdit>(&dialog, 2051), &dialog).adjusted(3, 3, -3, -3));
        QLabel* label = nullptr;
        for (QLabel* candidate : dialog.findChildren<QLabel*>()) {
            if (candidate->text() == QStringLiteral("基本时间:"))
                label = candidate;
        }
        ASSERT_NE(label, nullptr);
        AddText(samples, "dialog label 基本时间:", shot, RectIn(label, &dialog));
        signature.dialog = Background(shot, RectIn(label, &dialog));

        // A disabled button and edit, which the dialog shows in other states.
        auto* cancel = FindControl<QPushButton>(&dialog, IDCANCEL);
        auto* whiteName = FindControl<QLineEdit>(&dialog, 2052);
        cancel->setEnabled(false);
        whiteName->setEnabled(false);
        Settle();
        const QImage disabledShot = dialog.grab().toImage();
        EXPECT_TRUE(disabledShot.save(Shot("new-game-disabled", look)));
        AddText(samples, "dialog button 确定", shot,
                RectIn(FindControl<QPushButton>(&dialog, IDOK), &dialog).adjusted(4, 4, -4, -4));
        AddText(samples, "dialog button 取消 (disabled)", disabledShot, RectIn(cancel, &dialog).adjusted(4, 4, -4, -4));
        AddText(samples, "dialog edit 2052 (name, disabled)", disabledShot,
                RectIn(whiteName, &dialog).adjusted(3, 3, -3, -3));
        dialog.hide();
        Settle();
    }
};

TEST_F(LooksTest, TextAndIconsStandOutInEveryLook)
{
    std::map<std::string, LookSignature> signatures;
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.name);
        ASSERT_TRUE(Frame().Router().Dispatch(look.command));
        Settle();
        std::vector<Sample> samples;
        LookSignature signature;
        ASSERT_NO_FATAL_FAILURE(SampleMainWindow(samples, signature, look.name));
        ASSERT_NO_FATAL_FAILURE(SampleFileMenu(samples, signature, look.name));
        ASSERT_NO_FATAL_FAILURE(SampleNewGameDialog(samples, signature, look.name));
        Frame().OnHelpTopics();
        Settle();
        EXPECT_TRUE(Frame().Help()->grab().save(Shot("help", look.name)));
        Frame().Help()->close();
        std::map<std::string, Measured> byName;
        for (const Sample& sample : samples) {
            const double needed = sample.kind == Kind::Text ? 4.5 : 3.0;
            EXPECT_GE(sample.measured.contrast, needed) << sample.what << ": " << Describe(sample.measured);
            // Something was drawn there at all.
            EXPECT_GE(sample.measured.inkPixels, 8) << sample.what << ": " << Describe(sample.measured);
            byName[sample.what] = sample.measured;
        }
        // Disabled is drawn apart from enabled: the two texts differ in lightness, not only in name.
        const std::pair<const char*, const char*> pairs[] = {
            {"file menu 打开棋谱库...", "file menu 另存为... (disabled)"},
            {"toolbar text 分析当前局面", "toolbar text 悔棋 (disabled)"},
            {"dialog combo 2101 (level)", "dialog combo 2105 (seconds, disabled)"},
            {"dialog button 确定", "dialog button 取消 (disabled)"},
            {"dialog edit 2051 (name)", "dialog edit 2052 (name, disabled)"},
        };
        for (const auto& [enabled, disabled] : pairs) {
            ASSERT_EQ(byName.count(enabled) + byName.count(disabled), 2u) << enabled << " / " << disabled;
            const QColor a = byName[enabled].ink, b = byName[disabled].ink;
            EXPECT_GE(Contrast(a, b), 1.8) << enabled << " " << Hex(a).toStdString() << " / " << disabled << " "
                                           << Hex(b).toStdString();
        }
        // Pop-up menus carry the look's tint.
        EXPECT_NE(signature.menu, QColor(Qt::white)) << Hex(signature.menu).toStdString();
        signatures[look.name] = signature;
    }
    Frame().Router().Dispatch(ID_VIEW_LOOK_BLUE);

    // Each look is itself: blue and aqua by their hues, silver nearly grey, black dark.
    auto hue = [](const QColor& c) { return c.toHsv().hueF() * 360.0; };
    auto saturation = [](const QColor& c) { return c.toHsv().saturationF(); };
    for (const QColor& c : {signatures["blue"].caption, signatures["blue"].menuBar}) {
        EXPECT_GE(hue(c), 200.0) << Hex(c).toStdString();
        EXPECT_LE(hue(c), 230.0) << Hex(c).toStdString();
        EXPECT_GE(saturation(c), 0.15) << Hex(c).toStdString();
    }
    for (const QColor& c : {signatures["aqua"].caption, signatures["aqua"].menuBar}) {
        EXPECT_GE(hue(c), 165.0) << Hex(c).toStdString();
        EXPECT_LE(hue(c), 190.0) << Hex(c).toStdString();
        EXPECT_GE(saturation(c), 0.15) << Hex(c).toStdString();
    }
    for (const QColor& c : {signatures["silver"].caption, signatures["silver"].menuBar}) {
        EXPECT_LE(saturation(c), 0.12) << Hex(c).toStdString();
        EXPECT_GE(Luminance(c), 0.4) << Hex(c).toStdString();
    }
    for (const QColor& c : {signatures["black"].caption, signatures["black"].menuBar, signatures["black"].dialog})
        EXPECT_LE(Luminance(c), 0.06) << Hex(c).toStdString();
    // No two looks share their menus or their dialogs.
    for (auto a = signatures.begin(); a != signatures.end(); ++a) {
        for (auto b = std::next(a); b != signatures.end(); ++b) {
            EXPECT_NE(a->second.menu, b->second.menu) << a->first << " / " << b->first;
            EXPECT_NE(a->second.dialog, b->second.dialog) << a->first << " / " << b->first;
        }
    }
}

} // namespace
