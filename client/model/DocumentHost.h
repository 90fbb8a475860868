// The document's side of the window framework: its title and path name as shown, the wait
// cursor, the window drawn while an open waits and the record shown before an open's message,
// commands posted to the main window, and whether another window shows the document.
#pragma once

#include <atomic>
#include <string>
#include <vector>

class IDocumentHost {
public:
    virtual ~IDocumentHost() = default;
    virtual void SetTitle(const std::string& title) = 0;
    // The record now has this path (title and recent-file list follow it).
    virtual void OnPathNameChanged(const std::string& path) = 0;
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
    // Called every kRecordStreamDrawMilliseconds while an open waits for a file that gives its
    // bytes as its writer writes them (a pipe, a device), up to kMaxRecordStreamMilliseconds: the
    // window draws what it has to draw, and nothing else happens meanwhile (no input, no timer,
    // no command), as the open may replace the record at any moment.
    virtual void DrawWhileWaiting() = 0;
    // The document holds a record the window does not show yet (an open that failed after the
    // record on the board had gone has put a new one in its place): the window shows it now,
    // before the message that follows.
    virtual void ShowRecord() = 0;
    // Posts a menu command to the main window; it arrives after the current handler returns.
    virtual void PostCommand(int commandId) = 0;
    // Another frame still shows the document, so closing this one loses nothing.
    virtual bool IsShownInOtherFrame() const = 0;
};

// Remembers what the document told it; for tests and for a document without a window.
class CMemoryDocumentHost final : public IDocumentHost {
public:
    std::string title;
    std::string pathName;
    std::vector<int> postedCommands;
    int waitCursorDepth = 0;
    int waitCursorUses = 0;
    int recordsShown = 0;
    // Read by a test while the open that counts it waits, on another thread.
    std::atomic<int> drawsWhileWaiting{0};
    bool otherFrame = false;

    void SetTitle(const std::string& t) override { title = t; }
    void OnPathNameChanged(const std::string& path) override { pathName = path; }
    void BeginWaitCursor() override
    {
        ++waitCursorDepth;
        ++waitCursorUses;
    }
    void EndWaitCursor() override { --waitCursorDepth; }
    void DrawWhileWaiting() override { ++drawsWhileWaiting; }
    void ShowRecord() override { ++recordsShown; }
    void PostCommand(int commandId) override { postedCommands.push_back(commandId); }
    bool IsShownInOtherFrame() const override { return otherFrame; }
};
