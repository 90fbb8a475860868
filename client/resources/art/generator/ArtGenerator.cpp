// Draws all of the program's pictures into the folder given on the command line and writes
// quelto_art.qrc listing them. Deterministic: the same build always draws the same pixels.
#include "ArtCommon.h"

#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: quelto_artgen <output folder>\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    ArtOutput out;
    out.folder = QString::fromLocal8Bit(argv[1]);

    DrawBoardsAndTiles(out);
    DrawStones(out);
    DrawGridPiecesMarksAndGlow(out);
    DrawIcons(out);
    if (!out.ok)
        return 1;

    QFile qrc(out.folder + QStringLiteral("/quelto_art.qrc"));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        std::fprintf(stderr, "cannot write the resource list\n");
        return 1;
    }
    QTextStream s(&qrc);
    s << "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    for (const QString& file : out.files)
        s << "  <file>" << file << "</file>\n";
    s << "</qresource>\n</RCC>\n";
    return 0;
}
