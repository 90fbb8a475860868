// What the saves write for the document's record, reckoned by the writers themselves.
#include "QueltoDoc.h"

#include "RecordFile.h"

CQueltoDoc::SaveReckoning CQueltoDoc::ReckonSave(bool sgf) const
{
    CRecordSink counter;
    const bool written = sgf ? WriteSgf(counter) : WriteQgf(counter);
    const bool opens = counter.Finish() && written;
    return {counter.Bytes(), opens};
}

bool CQueltoDoc::SavesInItsOwnFormat() const { return ReckonSave(m_header.m_sgfFormat).opens; }
