#pragma once
// What must hold for any bytes a question file may contain, as the import uses them:
// decoded and cut into lines, split into blocks, every block parsed (both type-code
// choices) and its stem stripped of a question number. Returns what broke, or "".
// Shared by the fuzz target and the fixture test.
#include "platform/text/TextFile.h"
#include "transfer/MekTextRTF.h"
#include "transfer/QuestionTextRules.h"

#include <QByteArray>
#include <QString>

namespace vx::fuzzcheck {

inline QString checkQuestionFileBytes(const QByteArray& bytes)
{
    MekTextRTF parser;
    const bool split = parser.SplitQuestionBlocks(textFileLines(bytes));
    if (parser.TxtKuaiShu < 0 || parser.TxtKuaiShu > MekTextRTF::kMaxTxtKuaiShu)
        return QStringLiteral("block count out of range");
    if (parser.TxtKuai.size() != parser.TxtKuaiShu + 1)
        return QStringLiteral("block list and count disagree");
    if (split != (parser.TxtKuaiShu >= 1))
        return QStringLiteral("split result and count disagree");
    for (qint32 i = 0; i <= parser.TxtKuaiShu; ++i) {
        const QString block = parser.TxtKuai.at(i);
        if (block.contains(QLatin1Char('\r')) || block.contains(QLatin1String("\n\n")))
            return QStringLiteral("block %1 holds a CR or a blank line").arg(i);
        if (i > 0 && QString(block).remove(QLatin1Char(' ')).isEmpty())
            return QStringLiteral("question block %1 is empty").arg(i);
        for (const bool fourOptionTypes : {false, true}) {
            const bool parsed = parser.ParseQuestionBlock(block, fourOptionTypes);
            const TxtShiTiRecord& q = parser.TxtShiTi;
            switch (q.XingZhi) {
            case 0:
                if (parsed && q.DaAn != QLatin1String("E"))
                    return QStringLiteral("knowledge card %1 without answer E").arg(i);
                break;
            case 1: case 2: case 3: case 8: case 9:
                if (q.DaAn != NormalizeAnswerLetters(q.DaAn))
                    return QStringLiteral("choice %1 with answer letters out of order").arg(i);
                if ((q.XingZhi == 3 || q.XingZhi == 9) && (!fourOptionTypes || !q.XuanE.isEmpty()))
                    return QStringLiteral("four-option code %1 without its reason").arg(i);
                break;
            case 14:
                if (q.DaAn.isEmpty())
                    return QStringLiteral("fill-in %1 without answer").arg(i);
                break;
            default:
                return QStringLiteral("block %1 has type code %2").arg(i).arg(q.XingZhi);
            }
            const QString stem = StripQuestionNumber(q.WenTi);
            if (stem.size() > q.WenTi.size())
                return QStringLiteral("question number strip grew stem %1").arg(i);
        }
    }
    return {};
}

} // namespace vx::fuzzcheck
