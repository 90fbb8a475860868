/*
 * Registers the compiled-in pictures once per process and builds resource paths to them by id.
 */
#include "QueltoArt.h"

#include <QtCore/qresource.h>

static void InitOnce()
{
    Q_INIT_RESOURCE(quelto_art);
}

void QueltoInitArt()
{
    // A function-local static is initialised only once, so InitOnce runs on the first call alone.
    static const bool done = (InitOnce(), true);
    (void)done;
}

QString QueltoArtPath(int id, const char* extension)
{
    // Example: id 402 with the default extension gives ":/art/402.png".
    return QStringLiteral(":/art/%1.%2").arg(id).arg(QLatin1String(extension));
}
