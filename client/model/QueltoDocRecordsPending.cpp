// Placeholders for the record readers and writers until they are built: every record is
// refused and nothing is written. Delete this file together with adding the real ones.
#include "QueltoDoc.h"

bool CQueltoDoc::SaveQgf(const std::string&) { return false; }
bool CQueltoDoc::LoadQgf(const std::string&) { return false; }
bool CQueltoDoc::SaveSgf(const std::string&) { return false; }
bool CQueltoDoc::LoadSgf(const std::string&, bool) { return false; }
bool CQueltoDoc::LoadSgfText(const std::string&)
{
    OnNewDocument();
    return false;
}
