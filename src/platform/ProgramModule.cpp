/*
 * Finds a C function in a shared library by trying a list of paths and returning the first entry
 * that resolves.
 */
#include "platform/ProgramModule.h"

#include "platform/Logging.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>

namespace vx {

ModuleEntry resolveProgramModule(const QString& fileName, const char* builtPath, const char* entry)
{
    // The copy beside the program is tried first, so builtPath matters only when that one fails to
    // load or lacks the entry.
    QStringList candidates{QCoreApplication::applicationDirPath() + QLatin1Char('/') + fileName};
    if (builtPath)
        candidates << QString::fromUtf8(builtPath);
    ModuleEntry found;
    for (const QString& path : std::as_const(candidates)) {
        QLibrary library(path);
        if (!library.load()) {
            found.error = library.errorString();
            continue;
        }
        found.function = library.resolve(entry);
        if (found.function)
            return found; // the library stays loaded: QLibrary never unloads by itself
        // A later failure overwrites an earlier one, so the log names the last path's error.
        found.error = library.errorString();
    }
    qCWarning(lcUi).noquote() << "module" << fileName << "not loaded:" << found.error;
    return found;
}

} // namespace vx
