/*
 * Runs the toolkit's file chooser with a filter given as description and pattern pairs, and
 * completes the chosen name.
 */
#include "window/dialogs/FileDialog.h"

#include "window/Application.h"
#include "window/NativeWindow.h"

#include <QFileDialog>
#include <QFileInfo>

namespace
{

QStringList NameFilters(const std::string& filter)
{
    const QStringList fields = QString::fromStdString(filter).split('|', Qt::SkipEmptyParts);
    QStringList filters;
    // A description left without a pattern is dropped. "Text (*.txt)|*.txt||" splits into two
    // fields and gives the one filter "Text (*.txt)".
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2)
    {
        // Here "*.*" would leave out the files without an extension.
        const QString pattern = fields[i + 1] == "*.*" ? "*" : fields[i + 1];
        filters << fields[i].section(" (", 0, 0) + " (" + pattern + ")";
    }
    return filters;
}

} // namespace

std::optional<std::string> CFileDialog::DoModal() const
{
    if (!CApplication::IsInteractive())
        return std::nullopt;

    QFileDialog dialog(OwnerWidget(nullptr), QString::fromStdString(title), QString::fromStdString(fileName));
    dialog.setNameFilters(NameFilters(filter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;

    const QFileInfo file(dialog.selectedFiles().first());
    const std::string path = file.absoluteFilePath().toStdString();
    // With the default extension "txt", "notes" becomes "notes.txt", unless a file called "notes"
    // exists. The extension is stored without its dot.
    const bool complete = file.exists() || !file.suffix().isEmpty() || defaultExtension.empty();
    return complete ? path : path + "." + defaultExtension;
}
