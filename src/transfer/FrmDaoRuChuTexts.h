#pragma once
// The fixed texts of the import and export window by mode: the options' captions, values
// and tooltips, the hint, the default file, the help lines of the rich boxes and the
// execute button's caption; the export's count and share items.
#include <QString>
#include <QStringList>
#include <array>

namespace vx {

struct CheckText {
    QString caption;
    bool ticked = false;
    QString tip;
};

struct ModeTexts {
    // CheckKongHang, CheckBianHao, CheckJieDa, CheckGeShi.
    std::array<CheckText, 4> checks;
    QString hint;       // LabelYou1
    QString fileName;   // the default file in the user's home folder
    std::array<QString, 7> help; // RtxtBox1 to RtxtBox7
    QString execute;    // dcBut执行
};

const ModeTexts& importTexts();
const ModeTexts& exportTexts();

// The default file of the mode: VX100A.txt (import) or VX100B.rtf (export) in the
// user's home folder.
QString defaultTransferFile(bool import);

// The export's counts: " 20题" to "150题" for everyone, then by the user's level
// "200题" (2) ... "700题" (7), "800题" and "全 部" (8 and above).
QStringList exportCountItems(int level);
// The shares of true/false and single choice: "100%" down to "  0%".
QStringList exportShareItems();

} // namespace vx
