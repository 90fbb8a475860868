#pragma once
// A board view over a scripted engine and a clock the test moves.
#include "ArtifactDir.h"
#include "DocumentHost.h"
#include "FakeEngine.h"
#include "MessageBox.h"
#include "Profile.h"
#include "QueltoDoc.h"
#include "QueltoView.h"
#include "RecordingAudioOutput.h"
#include "SilentAudioOutput.h"
#include "Speaker.h"
#include "System.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPoint>
#include <QString>

#include <memory>
#include <string>
#include <vector>

inline void EnsureViewTestApplication()
{
    if (QApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "test_view";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

struct ViewRig {
    CFakeEngine engine;
    CFixedSystem system;
    CScriptedMessageBox messages;
    CMemoryDocumentHost host;
    CMemoryProfile profile;
    std::unique_ptr<CQueltoDoc> doc;
    std::unique_ptr<CQueltoView> view;
    std::vector<int> pauses;
    bool chord = false; // Shift, Ctrl and the right button held
    // Wave folder; a test that listens to the stone sounds puts real files in its own.
    QString waveFolder = QStringLiteral("/nonexistent/Wav/");
    bool recordSound = false;
    // The main window whose panes the view's pane rule moves; null: none.
    CMainFrame* frame = nullptr;
    std::shared_ptr<RecordingAudioOutput::Log> audioLog;
    // Every byo-yomi or event phrase the view queued, file name below the voice folder.
    std::vector<std::string> spoken;

    explicit ViewRig(IEngine* realEngine = nullptr)
    {
        EnsureViewTestApplication();
        messages.defaultAnswer = IDYES;
        system.ticks = 100000;
        CModelServices s;
        s.engine = realEngine ? realEngine : &engine;
        s.messages = &messages;
        s.system = &system;
        s.host = &host;
        doc = CQueltoDoc::CreateObject(s);
        doc->OnNewDocument();
    }

    void MakeView(std::vector<std::pair<std::string, int>> options = {})
    {
        for (auto& [key, value] : options)
            profile.SetInt("Options", key, value);
        CQueltoViewServices vs;
        vs.doc = doc.get();
        vs.profile = &profile;
        vs.messages = &messages;
        vs.waveFolder = waveFolder;
        vs.frame = frame;
        if (recordSound) {
            vs.audioOutput = [this]() -> std::unique_ptr<AudioOutput> {
                auto out = std::make_unique<RecordingAudioOutput>();
                audioLog = out->GetLog();
                return out;
            };
        } else {
            vs.audioOutput = [] { return std::make_unique<SilentAudioOutput>(); };
        }
        vs.pause = [this](int ms) { pauses.push_back(ms); };
        vs.resignChordHeld = [this] { return chord; };
        view = std::make_unique<CQueltoView>(std::move(vs));
        view->resize(480, 480);
        view->OnCreate();
        view->OnInitialUpdate();
    }

    // One tick of timer 0, ms after the last; the phrases it queued are kept.
    void Tick(int ms = CQueltoView::kTickMs)
    {
        system.ticks += static_cast<uint32_t>(ms);
        view->OnTimer(0);
        for (const QString& path : view->Speaker()->WaveQueue()) {
            std::string p = path.toStdString();
            if (p.find("/Byoyomi/") == std::string::npos && p.find("Stone") != std::string::npos)
                continue;
            const std::string folder = waveFolder.toStdString();
            p = p.substr(folder.size());
            p = p.substr(p.find('/') + 1); // the voice folder
            if (p.size() > 4)
                p.resize(p.size() - 4); // ".wav"
            spoken.push_back(p);
        }
    }

    // The pixel at the middle of a board point, as the view shows it now.
    QPoint Centre(int x, int y) const
    {
        const PixelRect r = view->Renderer().GetPointRect(x, y);
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    void RunFor(int ms)
    {
        for (int t = 0; t < ms; t += CQueltoView::kTickMs)
            Tick();
    }
};
