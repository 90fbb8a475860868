#pragma once
// Where GUI tests leave their pictures: QUELTO_ARTIFACT_DIR (the test command sets it), else
// ./artifacts; the folder is made when missing.
#include <QDir>
#include <QString>

inline QString ArtifactDir()
{
    QString dir = qEnvironmentVariable("QUELTO_ARTIFACT_DIR");
    if (dir.isEmpty())
        dir = QStringLiteral("./artifacts");
    QDir().mkpath(dir);
    return dir;
}
