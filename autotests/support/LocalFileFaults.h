#pragma once
// The local database file refused to this program the ways users meet it: read-only,
// on a full disk, or held by another program (in a write, or in exclusive mode that
// keeps readers out too). A test puts the file of its TempLocalDb into one state and
// takes it out again; available() is false (the test skips) where this machine cannot
// make the state (permissions are not enforced, or no small disk can be mounted).
#include "core/AppState.h"
#include "core/LocalDatabase.h"
#include "core/LocalFileKeeper.h"
#include "support/OtherProgram.h"
#include "support/ReadOnlyDatabase.h"
#include "support/TempLocalDb.h"
#include "support/TinyDisk.h"
#include "support/WithoutRootOverride.h"

#include <QFile>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <optional>

namespace vx::test {

enum class FileFault { ReadOnly, DiskFull, Held, HeldExclusive };

inline const char* faultName(FileFault f)
{
    switch (f) {
    case FileFault::ReadOnly:
        return "read-only";
    case FileFault::DiskFull:
        return "disk full";
    case FileFault::Held:
        return "held in a write";
    case FileFault::HeldExclusive:
        return "held exclusively";
    }
    return "?";
}

// The cause the program names for a write the fault refuses, as every screen shows it.
inline const char* faultCause(FileFault f)
{
    switch (f) {
    case FileFault::ReadOnly:
        return "数据库文件为只读，无法写入。";
    case FileFault::DiskFull:
        return "磁盘已满，无法写入数据库文件。";
    case FileFault::Held:
    case FileFault::HeldExclusive:
        return "数据库文件正被其他程序使用。";
    }
    return "?";
}

// The faults a write meets once the file is open: read-only, a full disk, held in a write.
inline constexpr FileFault kWriteFaults[] = {FileFault::ReadOnly, FileFault::DiskFull, FileFault::Held};

class LocalFileFaults {
public:
    LocalFileFaults(const TempLocalDb& db, FileFault fault) : m_db(db), m_fault(fault)
    {
        switch (fault) {
        case FileFault::ReadOnly:
            m_asUser.emplace();
            m_available = m_asUser->active();
            break;
        case FileFault::DiskFull:
            m_disk = std::make_unique<TinyDisk>(1024);
            m_available = m_disk->available();
            if (m_available) {
                // The database moves onto the small disk, kept open as the program keeps it.
                const QString moved = m_disk->path(QStringLiteral("Vexa100.mdb"));
                m_available = QFile::copy(db.path(), moved);
                app().ShuJuKuWenJian = moved;
                app().CnnLocal = localConnectionString(moved, app().ShuJuKuMiMa);
                keepLocalFileOpen(app().CnnLocal);
            }
            break;
        case FileFault::Held:
        case FileFault::HeldExclusive:
            m_available = true;
            break;
        }
    }
    ~LocalFileFaults()
    {
        end();
        if (m_fault == FileFault::DiskFull && m_available) {
            releaseLocalFile();
            m_db.use();
        }
    }
    LocalFileFaults(const LocalFileFaults&) = delete;
    LocalFileFaults& operator=(const LocalFileFaults&) = delete;

    bool available() const { return m_available; }
    // The file the program works on (moved onto the small disk for a full one).
    QString path() const { return app().ShuJuKuWenJian; }

    // The file is refused from now on; false when that could not be made.
    bool begin()
    {
        switch (m_fault) {
        case FileFault::ReadOnly:
            makeDatabaseWritable(path(), false);
            return true;
        case FileFault::DiskFull:
            return m_disk->fill();
        case FileFault::Held:
        case FileFault::HeldExclusive:
            m_other = std::make_unique<OtherProgram>(
                path(), m_fault == FileFault::Held ? OtherProgram::Hold::OpenWrite : OtherProgram::Hold::ExclusiveMode);
            return m_other->held();
        }
        return false;
    }
    // The file is the program's again.
    void end()
    {
        switch (m_fault) {
        case FileFault::ReadOnly:
            makeDatabaseWritable(path(), true);
            break;
        case FileFault::DiskFull:
            if (m_disk)
                m_disk->empty();
            break;
        case FileFault::Held:
        case FileFault::HeldExclusive:
            m_other.reset();
            break;
        }
    }

private:
    const TempLocalDb& m_db;
    FileFault m_fault;
    bool m_available = false;
    std::optional<WithoutRootOverride> m_asUser;
    std::unique_ptr<TinyDisk> m_disk;
    std::unique_ptr<OtherProgram> m_other;
};

// Runs body(fault, faults) for each fault of kWriteFaults, made ready (not begun) on the
// file of db, under a trace of its name; a fault this machine cannot make is skipped
// with a word on the output.
template <typename Body>
void forEachWriteFault(const TempLocalDb& db, Body&& body)
{
    for (const FileFault fault : kWriteFaults) {
        SCOPED_TRACE(faultName(fault));
        LocalFileFaults faults(db, fault);
        if (!faults.available()) {
            std::cout << "skipped: this machine cannot make the file " << faultName(fault) << "\n";
            continue;
        }
        body(fault, faults);
    }
}

} // namespace vx::test
