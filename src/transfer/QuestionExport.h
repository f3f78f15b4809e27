#pragma once
// The question export: questions of the current paper, knowledge cards never, collected
// in the work table 导出库 (true/false and single choice first, then the others),
// loaded one by one into the record buffer and formatted, then written in one piece.
// No widgets: the window passes its choices and its record buffer.
#include "transfer/ExportFormat.h"
#include "transfer/ShiTiRecord.h"

namespace vx {

// The export of paperId's questions into fileName (extension "TXT" or "RTF"), after the
// confirmation; in random mode the paper's questions get new random keys first. Every
// question is formatted before the file is written (through SaveTextFile, which asks
// before it replaces a file), so a failure leaves an existing file as it was. The buffer
// is left holding the last question loaded.
struct ExportResult {
    bool reachedWrite = false; // every chosen question was formatted and the write was tried
    qint32 loaded = 0;         // questions loaded into the buffer
};
ExportResult ExportShiJuan(const QString& paperId, const QString& fileName, const ExportCounts& counts,
                           const ExportOptions& options, ShiTiRecord& buffer);

} // namespace vx
