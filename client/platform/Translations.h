// Qt's own Chinese texts (standard buttons and dialogs), when the system has them installed.
#pragma once

class QCoreApplication;

// True when Qt's Chinese translation was found and installed.
bool InstallChineseTranslations(QCoreApplication& app);
