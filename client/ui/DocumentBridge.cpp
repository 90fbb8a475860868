#include "DocumentBridge.h"

#include "MainFrame.h"
#include "QueltoDoc.h"
#include "RecordFileDialog.h"

#include <QApplication>
#include <QCursor>

namespace {

// Handles only what draws the windows (exposed parts, resizes, updates asked for), while an open
// goes on: input (keys, the mouse, a request to close) stays in the window system's queue, and the
// timers (the view's tick polls the engine, runs the clocks and plays the computer's move) and the
// descriptors watched (a request to end) wait too, until the open is over. A file dropped on the
// window meanwhile is not opened (DocManager).
void DrawOnly()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers |
                                    QEventLoop::X11ExcludeTimers);
}

} // namespace

CDocumentBridge::CDocumentBridge(IRecordFileDialog& fileDialog) : m_fileDialog(fileDialog)
{
}

bool CDocumentBridge::NewDocument()
{
    return m_doc && m_doc->OnNewDocument();
}

bool CDocumentBridge::OpenDocument(const QString& path)
{
    return m_doc && m_doc->OnOpenDocument(path.toStdString());
}

void CDocumentBridge::BeforeRead()
{
    // The dialog, menu or question that led here leaves no picture of itself on the window for
    // the seconds the read may take.
    DrawWhileWaiting();
}

void CDocumentBridge::DrawWhileWaiting()
{
    // A window laid over this one while a pipe is waited for leaves no picture of itself on it.
    // Before start-up shows the window nothing is handled here.
    if (m_frame && m_frame->isVisible())
        DrawOnly();
}

void CDocumentBridge::ShowRecord()
{
    // The view, its panes and the title follow the document, and are drawn at once: the message
    // that follows has a loop of its own, but the record is to show before it does.
    if (m_docs)
        m_docs->ShowDocument();
    if (m_frame && m_frame->isVisible())
        m_frame->repaint();
}

bool CDocumentBridge::DoSave(const QString& path, bool replace)
{
    if (!m_doc)
        return false;
    const std::string utf8 = path.toStdString();
    return m_doc->DoSave(path.isEmpty() ? nullptr : utf8.c_str(), replace);
}

bool CDocumentBridge::SaveModified()
{
    return !m_doc || m_doc->SaveModified();
}

bool CDocumentBridge::IsModified() const
{
    return m_doc && m_doc->IsModified();
}

void CDocumentBridge::SetModifiedFlag(bool modified)
{
    if (m_doc)
        m_doc->SetModifiedFlag(modified);
}

QString CDocumentBridge::PathName() const
{
    return m_doc ? QString::fromStdString(m_doc->GetPathName()) : QString();
}

void CDocumentBridge::SetPathName(const QString& path)
{
    if (m_doc && m_doc->GetPathName() != path.toStdString())
        m_doc->SetPathName(path.toStdString());
}

QString CDocumentBridge::PromptOpenFileName()
{
    int filterIndex = 0;
    std::string path;
    if (!m_fileDialog.PromptRecordFileName(filterIndex, path, 61440, OFN_FILEMUSTEXIST, true))
        return {};
    return QString::fromStdString(path);
}

void CDocumentBridge::SetTitle(const std::string&)
{
    // The frame's title rule decides what is shown.
    if (m_frame)
        m_frame->OnUpdateFrameTitle();
}

void CDocumentBridge::OnPathNameChanged(const std::string& path)
{
    if (m_docs && !path.empty())
        m_docs->AddToRecent(QString::fromStdString(path));
    if (m_frame)
        m_frame->OnUpdateFrameTitle();
}

void CDocumentBridge::BeginWaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void CDocumentBridge::EndWaitCursor()
{
    QApplication::restoreOverrideCursor();
}

void CDocumentBridge::PostCommand(int commandId)
{
    if (m_frame)
        m_frame->Router().Post(commandId);
}
