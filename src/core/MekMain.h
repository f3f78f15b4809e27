#pragma once
// Start-up and the initialisers of the global records.
#include <QString>

class QLockFile;

namespace vx {

void ChuShiHua_YongHu();          // the standalone current user with its defaults
void ChuShiHua_DangQianShiJuan(); // an empty current paper
bool InitMoRenDeFen();            // default points per question type
int MoRenDaTiMiaoShu(int type);   // default answer seconds per question type

// Computes the program version number: 2.3.17 -> 2.317.
float versionNumber(int major, int minor, int revision);

struct StartupResult {
    // FolderNotWritable: a crash's lock file that the program folder does not let go;
    // DatabaseInUse: another program holds the local file.
    enum class Outcome {
        Ok,
        AlreadyRunning,
        DatabaseDamaged,
        FolderNotWritable,
        DatabaseInUse,
        DatabaseNotWritable, // read-only, or on a full disk
    };
    Outcome outcome = Outcome::Ok;
    QString message; // the text to show when outcome is not Ok
};

// Steps 1 to 16 of the start-up for the program folder programDir. lock is the
// single-instance lock (kept by the caller for the whole run); null skips the test.
StartupResult runStartupSequence(const QString& programDir, QLockFile* lock);

} // namespace vx
