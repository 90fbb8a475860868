// The document's life cycle: new, open, save, save as, the question whether to save, and
// closing the main window.
#include "QueltoDoc.h"

#include "DocumentHost.h"
#include "Engine.h"
#include "MessageBox.h"
#include "QueltoSgfReader.h"
#include "RecordFile.h"
#include "RecordFileDialog.h"
#include "StringTable.h"

#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <string_view>
#include <utility>

#include <malloc.h>
#include <unistd.h>

namespace {
constexpr int IDS_UNTITLED = 61443;
constexpr int IDS_SAVE_AS = 61441;
constexpr int IDP_ASK_TO_SAVE = 61699;
constexpr int IDS_YOU = 1112;
constexpr int IDS_ASK_SAVE_UNTITLED = 1132;
constexpr int IDS_CANNOT_OPEN = 1133;
constexpr int IDS_CANNOT_SAVE = 1134;
constexpr int IDS_RESIGN_ON_CLOSE = 1136;

std::string LowerAscii(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string LastFour(const std::string& path)
{
    return LowerAscii(path.size() >= 4 ? path.substr(path.size() - 4) : path);
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// An undecided start, however long, as a few bytes that decide as it would with whatever follows:
// its byte-order mark, a blank that qgf passes over when it holds one, a blank that qgf does not
// when it holds one or an escape sequence, and the escape sequence it ends in, cut short, with one
// intermediate byte for all it has. What qgf does not pass over is marked by "\v", chosen for being
// a blank to SGF (IsSgfSpace), as the bytes it stands for are to the SGF reader, and no blank to
// qgf (StartsAsQgf), for which they make the file start with text: no record.
void ShortenUndecidedStart(std::string& bytes)
{
    const bool mark = bytes.starts_with(kByteOrderMark);
    bool blank = false, other = false;
    std::string tail;
    for (size_t i = mark ? kByteOrderMark.size() : 0; i < bytes.size();) {
        if (bytes[i] != '\x1B') {
            const bool qgfBlank = bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n';
            blank = blank || qgfBlank;
            other = other || !qgfBlank;
            ++i;
            continue;
        }
        other = true;
        size_t end = i + 1;
        while (end < bytes.size() && bytes[end] >= 0x20 && bytes[end] <= 0x2F)
            ++end;
        if (end == bytes.size())
            tail = end > i + 1 ? "\x1B " : "\x1B";
        i = end + 1;
    }
    bytes.assign(mark ? kByteOrderMark : std::string_view());
    if (other)
        bytes += '\v';
    if (blank)
        bytes += ' ';
    bytes += tail;
}

// Reads the start of a file, as far as tells whether it starts as a record, holding no more than a
// few bytes of what a record may start with however much of it there is.
bool ReadRecordStart(CRecordFileReader& file, std::string& bytes)
{
    constexpr size_t kHeldStart = 64 << 10;
    while (!file.Ended() && SgfStartUndecided(bytes)) {
        if (!file.ReadMore(bytes))
            return false;
        if (bytes.size() > kHeldStart && SgfStartUndecided(bytes))
            ShortenUndecidedStart(bytes);
    }
    return true;
}

// Gives the memory the allocator holds free back to the system. A record's nodes are many small
// allocations among others that outlive them; freed, they stay with the allocator, which returns
// only what is free at the top of its heap on its own: a small record opened over the largest
// would otherwise leave the program holding some 300 MB it no longer uses. Costs tens of
// milliseconds after the largest record.
void GiveBackFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

class CWaitCursor {
public:
    explicit CWaitCursor(IDocumentHost* host) : m_host(host)
    {
        if (m_host)
            m_host->BeginWaitCursor();
    }
    ~CWaitCursor()
    {
        if (m_host)
            m_host->EndWaitCursor();
    }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    IDocumentHost* m_host;
};
} // namespace

CQueltoDoc::CQueltoDoc(const CModelServices& services) : m_services(services) {}

CQueltoDoc::~CQueltoDoc() { delete m_pRoot; }

std::unique_ptr<CQueltoDoc> CQueltoDoc::CreateObject(const CModelServices& services)
{
    return std::make_unique<CQueltoDoc>(services);
}

void CQueltoDoc::DeleteContents()
{
    delete m_pRoot;
    m_pRoot = new CQueltoNode(nullptr);
    m_pCurrent = m_pRoot;
    m_moveNumber = 0;
    m_blackKind = PLAYER_HUMAN;
    m_whiteKind = PLAYER_HUMAN;
    m_header.m_timeMode = 0;
    // Emptied with their room: a text of a record may take hundreds of megabytes.
    for (std::string* text : {&m_header.m_blackName, &m_header.m_whiteName, &m_header.m_blackRank,
                              &m_header.m_whiteRank, &m_header.m_date, &m_header.m_result, &m_header.m_charset})
        std::string().swap(*text);
    m_gameState = GAME_STATE_NONE;
    m_header.m_sgfFormat = false;
    m_ratedGame = false;
    m_computerToMove = false;
    m_header.m_clockOn = false;
    m_header.m_mainTime = 1800;
    m_header.m_byoyomiPeriod = 30;
    m_header.m_byoyomiPeriods = 10;
    m_blackClock = CClockState();
    m_whiteClock = CClockState();
    m_turnStart = 0;
    m_turnElapsed = 0;
    m_pausedAt = nullptr;
    m_lastMoveX = -1;
    m_lastMoveY = -1;
    m_lastMoveColour = 2;
    m_territoryShown = false;
    m_hintThinking = false;
    m_quizMode = false;
    std::memset(m_pathNumber, 0, sizeof m_pathNumber);
}

void CQueltoDoc::SetModifiedFlag(bool modified)
{
    m_modified = modified;
    if (modified && m_gameState == GAME_STATE_NONE)
        m_gameState = GAME_STATE_RECORD;
}

void CQueltoDoc::SetPathName(const std::string& path)
{
    m_pathName = path;
    if (m_services.host)
        m_services.host->OnPathNameChanged(path);
    if (!path.empty())
        SetTitle(std::filesystem::path(path).filename().string());
}

void CQueltoDoc::SetTitle(const std::string& title)
{
    m_title = title;
    if (m_services.host)
        m_services.host->SetTitle(title);
}

void CQueltoDoc::Stop()
{
    Engine().StopThinking();
    m_computerToMove = false;
    m_territoryShown = false;
    m_hintThinking = false;
    m_analysisThinking = false;
}

bool CQueltoDoc::OnNewDocument()
{
    // The engine lets go of the record's moves too as the new game starts.
    const bool recordGoes = HoldsNodes();
    StartNewRecord();
    if (recordGoes)
        GiveBackFreedMemory();
    return true;
}

void CQueltoDoc::StartNewRecord()
{
    DeleteContents();
    m_pathName.clear();
    m_modified = false;
    SetTitle(LoadString(IDS_UNTITLED));
    NewGame(19, 6.5f, 0);
    std::string you = LoadString(IDS_YOU);
    SetPlayers(PLAYER_HUMAN, PLAYER_HUMAN, 0, 15, 0, you, you);
}

bool CQueltoDoc::OnOpenDocument(const std::string& path)
{
    bool loaded = false;
    bool replaced = false;
    {
        CWaitCursor wait(m_services.host);
        // The window is drawn while a pipe or a device is waited for.
        std::function<void()> drawWhileWaiting;
        if (IDocumentHost* host = m_services.host)
            drawWhileWaiting = [host] { host->DrawWhileWaiting(); };
        // Read once, whatever the file is: a named pipe gives its bytes to one opening only.
        CRecordFileReader file(path, m_streamLimit, std::move(drawWhileWaiting));
        std::string bytes;
        // A file that cannot be read, or that is neither format from its start, leaves the record,
        // its flags and the engine's position as they were. A regular file is read only as far as
        // tells that before the record on the board goes, so that the two are not held together;
        // what has no size is read whole first, and one refused for its time or its size leaves
        // the record too.
        const bool read = file.IsStream() ? file.ReadRest(bytes) : ReadRecordStart(file, bytes);
        if (read && (StartsAsQgf(bytes) || StartsAsSgf(bytes))) {
            // From here on the record on the board goes first, and the file is read into the
            // emptied document: two records are never held at once. A record refused now leaves
            // the document empty and changed, which the window side starts again as a new record.
            Stop();
            DeleteContents();
            SetModifiedFlag(true);
            replaced = true;
            try {
                loaded = file.ReadRest(bytes) &&
                         (StartsAsQgf(bytes) ? ReadQgfRecord(bytes) : ReadSgfRecord(std::move(bytes), true));
            } catch (const std::bad_alloc&) {
                throw;
            } catch (const std::exception&) {
                loaded = false;
            }
            // The per-point boards are 19 wide: a record of any other size never opens.
            if (loaded && (m_header.m_boardSize < 2 || m_header.m_boardSize > 19))
                loaded = false;
            if (loaded && !SavesInItsOwnFormat())
                loaded = false;
            if (loaded) {
                ReplayToEngine();
            } else {
                // The record on the board has gone: a new record takes its place, still marked
                // changed, so that the window side knows the record it had is gone.
                StartNewRecord();
                m_modified = true;
            }
        }
    }
    // Once the file and what the reader held are gone too: the memory a record opened over the
    // largest reuses is given back only now, not taken from the system again while it is read.
    if (replaced)
        GiveBackFreedMemory();
    // What replaced the record is on the board, its clocks stopped, before the message says why:
    // the message must not read as if the record it showed was kept.
    if (replaced && !loaded && m_services.host)
        m_services.host->ShowRecord();
    if (!loaded) {
        m_services.messages->ShowString(IDS_CANNOT_OPEN, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool CQueltoDoc::OnSaveDocument(const std::string& path)
{
    // The record is written beside the file it replaces (a symbolic link's target, so the link
    // stays) under a name of its own, and renamed over it only once it is complete and on the
    // disk: a failed save, or a power loss, leaves whatever file was there as it was. A read-only
    // record is not replaced.
    bool saved = false;
    {
        CWaitCursor wait(m_services.host);
        std::string target, partPath;
        try {
            if (ResolveSaveTarget(path, target) && !IsReadOnlyRecord(target)) {
                // None for a record whose file would not open again (edited past the bounds), found
                // before anything is written; the file is written as it is made.
                const bool sgf = m_header.m_sgfFormat;
                const SaveReckoning size = ReckonSave(sgf);
                int fd = -1;
                if (size.opens)
                    partPath = CreateSaveTemporary(target, fd);
                if (!partPath.empty())
                    saved = WriteSaveTemporary(fd, size.bytes,
                                               [&](CRecordSink& out) { return sgf ? WriteSgf(out) : WriteQgf(out); }) &&
                            ReplaceWithSaveTemporary(partPath, target);
            }
        } catch (const std::bad_alloc&) {
            if (!partPath.empty())
                ::unlink(partPath.c_str());
            throw;
        } catch (const std::exception&) {
            saved = false;
        }
        if (!saved && !partPath.empty()) {
            std::error_code ec;
            std::filesystem::remove(std::filesystem::path(partPath), ec);
        }
    }
    if (!saved) {
        m_services.messages->ShowString(IDS_CANNOT_SAVE, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool CQueltoDoc::DoSave(const char* path, bool replace)
{
    std::string newName = path ? path : "";
    int filterIndex = m_header.m_sgfFormat ? 2 : 1;
    if (newName.empty()) {
        newName = m_pathName;
        std::string ext = LastFour(newName);
        if (ext == ".sgf" || ext == ".qgf")
            newName.resize(newName.size() - 4);
        if (!m_services.fileDialog->PromptRecordFileName(filterIndex, newName, IDS_SAVE_AS,
                                                         OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, false))
            return false;
    }

    const bool sgfBefore = m_header.m_sgfFormat;
    std::string ext = LastFour(newName);
    if (ext == ".sgf")
        m_header.m_sgfFormat = true;
    else if (ext == ".qgf")
        m_header.m_sgfFormat = false;
    else if (newName != m_pathName)
        m_header.m_sgfFormat = filterIndex == 2;

    // A failed save touches no file at the chosen path (OnSaveDocument writes beside it), so
    // there is nothing to delete here.
    // OnSaveDocument's own wait cursor ends before it reports a failure; none may outlast it here.
    // A record that the chosen format cannot hold (or that could not be written) stays in the
    // format of its file, which saving it again under its own name writes.
    if (!OnSaveDocument(newName)) {
        m_header.m_sgfFormat = sgfBefore;
        return false;
    }
    if (replace)
        SetPathName(newName);
    return true;
}

bool CQueltoDoc::DoFileSave() { return DoSave(m_pathName.empty() ? nullptr : m_pathName.c_str(), true); }

bool CQueltoDoc::SaveModified()
{
    if (!IsModified())
        return true;
    int answer;
    if (!m_pathName.empty()) {
        std::string name = std::filesystem::path(m_pathName).filename().string();
        answer = m_services.messages->Show(FormatMessage1(IDP_ASK_TO_SAVE, name), MB_YESNOCANCEL | MB_ICONQUESTION);
    } else {
        answer = m_services.messages->ShowString(IDS_ASK_SAVE_UNTITLED, MB_YESNOCANCEL | MB_ICONQUESTION);
    }
    if (answer == IDYES)
        return DoFileSave();
    return answer == IDNO;
}

bool CQueltoDoc::CanCloseFrame()
{
    if (m_ratedGame) {
        if (m_services.messages->ShowString(IDS_RESIGN_ON_CLOSE, MB_YESNO | MB_ICONQUESTION) == IDYES &&
            m_services.host)
            m_services.host->PostCommand(ID_GAME_RESIGN_AND_CLOSE);
        return false;
    }
    if (m_services.host && m_services.host->IsShownInOtherFrame())
        return true;
    return SaveModified();
}
