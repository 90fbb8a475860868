/*
 * Builds the program's icons and pictures from Qt resource files, and calls QueltoInitArt at the
 * start of every function before any file is looked up. Icons are put together by adding one file
 * per size to a QIcon, so Qt picks the nearest size when it draws them. An id outside a function's
 * range, or one without a file, gives a null icon.
 */
#include "ArtIcons.h"

#include "QueltoArt.h"

#include <QBitmap>
#include <QFile>

QIcon ProgramIcon()
{
    QueltoInitArt();
    QIcon icon;
    for (int size : {16, 32, 48, 256})
        icon.addFile(QStringLiteral(":/icons/128_%1.png").arg(size), QSize(size, size));
    return icon;
}

QIcon PaneIcon(int id)
{
    QueltoInitArt();
    if (id < 130 || id > 140)
        return {};
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/%1.png").arg(id));
    if (id <= 131) {
        icon.addFile(QStringLiteral(":/icons/%1_16.png").arg(id), QSize(16, 16));
        icon.addFile(QStringLiteral(":/icons/%1_28.png").arg(id), QSize(28, 28));
    }
    return icon;
}

QIcon CommandIcon(int commandId)
{
    QueltoInitArt();
    const QString path = QStringLiteral(":/toolbar/cmd/%1.png").arg(commandId);
    if (!QFile::exists(path))
        return {};
    QIcon icon;
    icon.addFile(path, QSize(16, 16));
    icon.addFile(QStringLiteral(":/toolbar/cmd/%1@2x.png").arg(commandId), QSize(32, 32));
    return icon;
}

QPixmap TaskIconStrip()
{
    QueltoInitArt();
    QPixmap strip(QueltoArtPath(506, "bmp"));
    // Loading can fail, giving a null pixmap, which is returned without a mask.
    if (!strip.isNull())
        strip.setMask(strip.createMaskFromColor(QColor(255, 0, 255)));
    return strip;
}
