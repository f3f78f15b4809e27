#pragma once
// Modules built beside the program: shared objects loaded on first use, so that a
// start which never needs them never maps the libraries only they link (multimedia,
// network information, printing). Each offers plain C functions.
#include <QFunctionPointer>
#include <QString>

namespace vx {

struct ModuleEntry {
    QFunctionPointer function = nullptr;
    QString error; // why it could not be loaded, when function is null
};

// The function entry of the module fileName beside the program, or else of builtPath
// (the module the build made, for tests and benchmarks that run elsewhere in the build
// tree; the build defines it for the module's user, may be null). A module once loaded
// stays loaded for the rest of the run; one that cannot be loaded is logged under vx.ui.
ModuleEntry resolveProgramModule(const QString& fileName, const char* builtPath, const char* entry);

} // namespace vx
