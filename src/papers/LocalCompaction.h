#pragma once
// Compaction of the local database file, the work of the compaction window without a
// widget. Method one writes a compacted copy "TempOld.mdb" in the program folder
// (VACUUM INTO), flushes it to the disk and renames it over the database file in one
// step, so the file is never missing: a failure at any step leaves the original
// whole. Method two compacts the file in place (VACUUM, itself all or nothing).
//
// Both first delete an existing "TempOld.mdb" and let go of the program's idle
// connection on the file (LocalFileKeeper.h), which is taken up again afterwards;
// while any other connection of the program is open on the file they refuse.
#include "platform/db/LocalFileFault.h"

#include <QString>

#include <functional>

namespace vx {

enum class CompactMethod { CopyAndReplace, InPlace };

// The name of the compacted copy in the program folder.
inline const QString kCompactCopyName = QStringLiteral("TempOld.mdb");

// Called between the finished copy and the rename (tests inject failures there);
// false stops the work.
using BeforeReplaceHook = std::function<bool()>;

// Compacts dataFile; the copy goes to programDir + "TempOld.mdb". Returns "" on success,
// "没有数据库文件？" when dataFile does not exist, otherwise a description of the failure;
// its cause in *cause when given (None on success).
QString compactLocalDatabase(const QString& programDir, const QString& dataFile, CompactMethod method,
                             const BeforeReplaceHook& beforeReplace = {}, db::LocalFileFault* cause = nullptr);

} // namespace vx
