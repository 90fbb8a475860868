// String-table texts as Qt strings.
#pragma once

#include "StringTable.h"

#include <QString>

inline QString UiString(int id)
{
    return QString::fromStdString(LoadString(id));
}
