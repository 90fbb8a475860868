#include "QtRecordFileDialog.h"

#include "MessageBoxes.h"
#include "RecordFileTypes.h"
#include "StringTable.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>

namespace {

// Qt reads the patterns of a filter from the parentheses of its name, separated by blanks.
QString QtNameFilter(const CRecordFileType& type) {
    QString label = QString::fromStdString(type.label);
    QString pattern = QString::fromStdString(type.pattern);
    const QString shown = "(" + pattern + ")";
    pattern.replace(';', ' ');
    if (label.endsWith(shown))
        return label.left(label.size() - shown.size()) + "(" + pattern + ")";
    return label + " (" + pattern + ")";
}

// Qt's dialog takes a name in a folder that does not exist; with OFN_PATHMUSTEXIST this one keeps
// asking instead, so the save never fails for want of a folder.
class CPathCheckingFileDialog final : public QFileDialog {
public:
    CPathCheckingFileDialog(const QString& title, bool pathMustExist)
        : QFileDialog(nullptr, title), m_pathMustExist(pathMustExist) {}

    void accept() override {
        if (m_pathMustExist) {
            const QStringList files = selectedFiles();
            if (!files.isEmpty()) {
                const QFileInfo chosen(files.front());
                if (!chosen.isDir() && !QFileInfo(chosen.absolutePath()).isDir()) {
                    ShowMessageBox(this,
                                   QDir::toNativeSeparators(chosen.absolutePath()) +
                                       QStringLiteral("\n路径不存在.\n请检查路径是否正确."),
                                   BoxButtons::Ok, BoxIcon::Warning);
                    return;
                }
            }
        }
        QFileDialog::accept();
    }

private:
    bool m_pathMustExist;
};

} // namespace

bool CQtRecordFileDialog::PromptRecordFileName(int& filterIndex, std::string& path, int titleId,
                                               unsigned flags, bool open) {
    const std::vector<CRecordFileType> types = RecordFileTypes(open);
    QStringList filters;
    for (const CRecordFileType& t : types)
        filters << QtNameFilter(t);

    CPathCheckingFileDialog dialog(QString::fromStdString(LoadString(titleId)), (flags & OFN_PATHMUSTEXIST) != 0);
    // Qt's own dialog behaves the same on every desktop and reports the chosen type.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open && (flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    const int start = filterIndex >= 1 && filterIndex <= filters.size() ? filterIndex : 1;
    dialog.selectNameFilter(filters[start - 1]);
    // A name typed without extension gets the chosen type's.
    dialog.setDefaultSuffix(QString::fromStdString(RecordFileDefaultExtension(open, start)));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        dialog.setDefaultSuffix(
            QString::fromStdString(RecordFileDefaultExtension(open, static_cast<int>(filters.indexOf(filter)) + 1)));
    });
    if (!path.empty()) {
        const QFileInfo given(QString::fromStdString(path));
        if (given.absoluteDir().exists())
            dialog.setDirectory(given.absoluteDir());
        dialog.selectFile(given.fileName());
    }
    if (onShown)
        QTimer::singleShot(0, &dialog, [&] { onShown(dialog); });

    const bool ok = dialog.exec() == QDialog::Accepted;
    filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    if (ok) {
        const QStringList files = dialog.selectedFiles();
        if (!files.isEmpty())
            path = QDir::toNativeSeparators(files.front()).toStdString();
    }
    return ok;
}
