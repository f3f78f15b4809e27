#include "transfer/MekTextRTF.h"

#include "platform/text/Blanks.h"
#include "platform/text/TextReplace.h"
#include "transfer/QuestionTextRules.h"

#include <algorithm>
#include <array>

namespace vx {

namespace {

// Stands for a line break while stray CR and LF characters are removed; the same text
// inside a line therefore also becomes a line break.
const QString kLineBreakPlaceholder = QStringLiteral("Zol㊣№◆◇□■●○△▲♀♂⊕⊙※");

const std::array<QString, 6> kTypeTags = {
    QStringLiteral("[知识题]"), QStringLiteral("[判断题]"), QStringLiteral("[单选题]"),
    QStringLiteral("[多选题]"), QStringLiteral("[填空题]"), QStringLiteral("[解答题]"),
};

// Lines that hold only blanks (left where type tags stood) made empty, so that they
// separate blocks like any blank line instead of becoming a question of one blank.
QString emptyBlankOnlyLines(const QString& text)
{
    QString out;
    out.reserve(text.size());
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        const QStringView line = QStringView(text).mid(start, end - start);
        if (!std::all_of(line.begin(), line.end(), [](QChar c) { return c == QLatin1Char(' '); }))
            out += line;
        if (end < text.size())
            out += QLatin1Char('\n');
        start = end + 1;
    }
    return out;
}

// Trimmed; a line feed then standing last removed with the blanks before it.
QString trimSection(const QString& text)
{
    QString s = trimBlanks(text);
    if (s.endsWith(QLatin1Char('\n'))) {
        s.chop(1);
        s = trimBlanks(s);
    }
    return s;
}

// An answer or explanation section without its 3-character label.
QString withoutLabel(const QString& section)
{
    return section.size() < 3 ? QString() : trimBlanks(section.mid(3));
}

// Where a label at the start of a line begins (after its line feed), or -1.
qsizetype labelStart(const QString& s, QStringView label)
{
    const qsizetype at = s.indexOf(label);
    return at < 0 ? -1 : at + 1;
}

// The option texts of an options section: "A." first, then each of "B." to "E." as the
// first occurrence after the previous label; a missing label ends the search.
QList<QString> optionTexts(const QString& section)
{
    QList<qsizetype> starts;
    qsizetype from = 0;
    for (const QChar letter : QStringLiteral("ABCDE")) {
        const qsizetype at = section.indexOf(QString(letter) + QLatin1Char('.'), from);
        if (at < 0)
            break;
        starts.append(at);
        from = at + 2;
    }
    QList<QString> texts;
    for (qsizetype i = 0; i < starts.size(); ++i) {
        const qsizetype end = i + 1 < starts.size() ? starts.at(i + 1) : section.size();
        const QString piece = trimBlanks(section.mid(starts.at(i), end - starts.at(i)));
        QString option;
        if (piece.size() > 2) {
            option = trimSection(piece.mid(2));
            // Short options are stored with a leading blank (label and line feed counted).
            if (piece.size() < 15)
                option.prepend(QLatin1Char(' '));
        }
        texts.append(option);
    }
    return texts;
}

} // namespace

void MekTextRTF::ReDimTextBlocks(qint32 n)
{
    n = std::clamp(n, 0, kMaxTxtKuaiShu);
    TxtKuai = QStringList(n + 1, QString());
    TxtKuaiShu = n;
}

bool MekTextRTF::SplitQuestionBlocks(const QString& text)
{
    QString s = NormalizeQuestionText(CleanTextSpaces(text));
    s = replaceOnePass(s, u"\r\n", kLineBreakPlaceholder);
    s = replaceOnePass(s, u"\n\r", kLineBreakPlaceholder);
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    s = replaceOnePass(s, kLineBreakPlaceholder, u"\n");
    s = replaceOnePass(s, u"\n ", u"\n");
    s = CapRunAtTwo(s, QLatin1Char('\n'));
    for (const QString& tag : kTypeTags)
        s = replaceOnePass(s, tag, {});
    s = emptyBlankOnlyLines(s);

    ClearCurrentQuestion();
    if (s.size() <= 4) {
        ReDimTextBlocks(0);
        return false;
    }
    if (!s.endsWith(QLatin1Char('\n')))
        s += QLatin1Char('\n');
    if (!s.endsWith(QLatin1String("\n\n")))
        s += QLatin1Char('\n');

    // A separator is a run of two or more line feeds; a text that begins with a line
    // break has an empty heading, and what follows is the first question block.
    QStringList blocks;
    qsizetype start = 0;
    if (s.startsWith(QLatin1Char('\n'))) {
        blocks.append(QString());
        while (start < s.size() && s.at(start) == QLatin1Char('\n'))
            ++start;
    }
    while (start < s.size() && blocks.size() <= kMaxTxtKuaiShu) {
        const qsizetype sep = s.indexOf(QLatin1String("\n\n"), start);
        blocks.append(s.mid(start, sep - start));
        start = sep;
        while (start < s.size() && s.at(start) == QLatin1Char('\n'))
            ++start;
    }

    if (blocks.size() < 2) {
        ReDimTextBlocks(0);
        return false;
    }
    TxtKuai = blocks;
    TxtKuaiShu = qint32(blocks.size() - 1);
    return true;
}

bool MekTextRTF::ParseQuestionBlock(const QString& block, bool fourOptionTypes)
{
    ClearCurrentQuestion();
    TxtShiTiRecord& q = TxtShiTi;
    const QString trimmed = trimBlanks(block);
    if (trimmed.size() < 2) {
        q.WenTi = trimmed;
        return false;
    }
    QString s = trimmed;
    if (!s.endsWith(QLatin1Char('\n')))
        s += QLatin1Char('\n');

    const std::array<qsizetype, 3> starts = {labelStart(s, u"\nA."), labelStart(s, u"\n答案:"),
                                              labelStart(s, u"\n解答:")};
    const qsizetype options = starts[0], answer = starts[1], explanation = starts[2];
    if (options < 0 && answer < 0 && explanation < 0) {
        q.WenTi = trimmed;
    } else {
        qsizetype firstLabel = s.size();
        for (const qsizetype at : starts) {
            if (at >= 0)
                firstLabel = std::min(firstLabel, at);
        }
        q.WenTi = trimSection(s.left(firstLabel));
        // A section runs to the next section's label or to the end without the last LF.
        const auto section = [&](qsizetype from) {
            if (from < 0)
                return QString();
            qsizetype end = s.size() - 1;
            for (const qsizetype other : starts) {
                if (other > from)
                    end = std::min(end, other);
            }
            return trimSection(s.mid(from, end - from));
        };
        q.DaAn = withoutLabel(section(answer));
        q.JieDa = withoutLabel(section(explanation));

        const QString optionSection = section(options);
        if (optionSection.size() >= 2) {
            const QList<QString> texts = optionTexts(optionSection);
            QString* fields[] = {&q.XuanA, &q.XuanB, &q.XuanC, &q.XuanD, &q.XuanE};
            for (qsizetype i = 0; i < texts.size(); ++i)
                *fields[i] = texts.at(i);
            const bool hasC = texts.size() >= 3;
            const bool fourOnly = fourOptionTypes && texts.size() < 5;
            q.DaAn = NormalizeAnswerLetters(q.DaAn);
            if (!hasC)
                q.XingZhi = 1;
            else if (q.DaAn.size() <= 1)
                q.XingZhi = fourOnly ? 3 : 2;
            else
                q.XingZhi = fourOnly ? 9 : 8;
        } else if (q.DaAn > QLatin1String("  ")) {
            // An answer that begins with a line break sorts below two blanks: no answer.
            q.XingZhi = 14;
        }
    }
    if (q.XingZhi == 0) {
        q.XuanE = knowledgeCardOption();
        q.DaAn = QStringLiteral("E");
    }
    return true;
}

MekTextRTF& mekTextRtf()
{
    static MekTextRTF state;
    return state;
}

} // namespace vx
