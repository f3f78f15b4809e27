/*
 * Keeps at most one database connection in a static that the functions here share through
 * keeper(). Opening a new one closes the old first, so a failed open leaves none held.
 */
#include "core/LocalFileKeeper.h"

#include "platform/db/DbConnection.h"

#include <QCoreApplication>
#include <memory>

namespace vx {
namespace {

std::unique_ptr<db::DbConnection>& keeper()
{
    static std::unique_ptr<db::DbConnection> held;
    return held;
}

} // namespace

void keepLocalFileOpen(const QString& connectionString)
{
    releaseLocalFile();
    auto conn = std::make_unique<db::DbConnection>(connectionString);
    if (!conn->open())
        return;
    static bool releaseAtExit = false;
    // Registers the exit routine once, however often the file is reopened.
    if (!releaseAtExit) {
        // Before the SQL drivers go with the application object.
        qAddPostRoutine(releaseLocalFile);
        releaseAtExit = true;
    }
    keeper() = std::move(conn);
}

void releaseLocalFile() { keeper().reset(); }

bool localFileKept() { return keeper() != nullptr; }

// Still owned by keeper(): the pointer dangles after releaseLocalFile or another
// keepLocalFileOpen.
db::DbConnection* keptLocalConnection() { return keeper().get(); }

} // namespace vx
