// The one QApplication of the dialog tests, controls by template id, and screenshots.
#pragma once

#include "ArtifactDir.h"
#include "DialogControls.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

inline QApplication& TestApp()
{
    static int argc = 1;
    static char name[] = "test_dialogs";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

// The control `id` of dialog, failing the test when it is missing.
template <class W>
W* Control(const QWidget& dialog, int id)
{
    W* widget = FindControl<W>(&dialog, id);
    EXPECT_NE(widget, nullptr) << "no control " << id;
    return widget;
}

// Selects item i as the user would, so that the combo's selection-change handler runs.
inline void ChooseItem(QComboBox* combo, int i)
{
    combo->setCurrentIndex(i);
    emit combo->activated(i);
}

// Shows the dialog and saves a picture of it as <name>.png in QUELTO_ARTIFACT_DIR (./artifacts
// when unset).
inline void SaveScreenshot(QWidget& dialog, const QString& name)
{
    const QString dir = ArtifactDir();
    dialog.show();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.grab().save(QDir(dir).filePath(name + QStringLiteral(".png"))));
}

// Every label, button and group title of the dialog fits its text: nothing is cut off.
void ExpectNoClippedText(const QWidget& dialog);
