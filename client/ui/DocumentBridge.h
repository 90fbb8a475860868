// Joins the document to the window: the document manager's hooks over CQueltoDoc, and the
// document's host (title, path, wait cursor, posted commands) over the main frame.
#pragma once

#include "DocManager.h"
#include "DocumentHost.h"

#include <functional>

class CQueltoDoc;
class CMainFrame;
class IRecordFileDialog;

class CDocumentBridge final : public DocumentHooks, public IDocumentHost
{
public:
    explicit CDocumentBridge(IRecordFileDialog& fileDialog);

    void SetDocument(CQueltoDoc* doc) { m_doc = doc; }
    void SetFrame(CMainFrame* frame) { m_frame = frame; }
    void SetDocManager(DocManager* docs) { m_docs = docs; }

    // DocumentHooks
    bool NewDocument() override;
    void BeforeRead() override;
    bool OpenDocument(const QString& path) override;
    bool DoSave(const QString& path, bool replace) override;
    bool SaveModified() override;
    bool IsModified() const override;
    void SetModifiedFlag(bool modified) override;
    QString PathName() const override;
    void SetPathName(const QString& path) override;
    QString PromptOpenFileName() override;

    // IDocumentHost
    void SetTitle(const std::string& title) override;
    void OnPathNameChanged(const std::string& path) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void DrawWhileWaiting() override;
    void ShowRecord() override;
    void PostCommand(int commandId) override;
    bool IsShownInOtherFrame() const override { return false; }

private:
    IRecordFileDialog& m_fileDialog;
    CQueltoDoc* m_doc = nullptr;
    CMainFrame* m_frame = nullptr;
    DocManager* m_docs = nullptr;
};
