#pragma once
// The plain-text question parser: cuts a question file into blocks and turns one block
// into a question record. It knows nothing of the database; the import reads the file
// (ReadTextFile), splits it once, then parses blocks 1 to TxtKuaiShu in turn and takes
// what it needs from TxtShiTi before the next parse. Block 0 is the file's heading.
//
// The file format: blocks are separated by blank lines (a line of only blanks or type
// tags counts as blank). A block is a stem of one or more lines, then up to three
// sections, each opened by a label at the start of a line: "A." (options; "B." to "E."
// may stand anywhere after the previous label, in order), "答案:" (answer) and "解答:"
// (explanation). NormalizeQuestionText folds the other accepted written forms to these.
#include <QString>
#include <QStringList>

namespace vx {

// The question parsed from one block.
struct TxtShiTiRecord {
    qint16 XingZhi = 0; // type code: 0 knowledge, 1 true/false, 2/3 single, 8/9 multiple, 14 fill-in
    QString WenTi;      // stem, lines separated by LF
    QString XuanA, XuanB, XuanC, XuanD, XuanE; // options without labels, "" when missing
    QString DaAn;       // letters A to E in order for 1 to 9, the typed answer for 14, "E" for 0
    QString JieDa;      // explanation without its label
};

class MekTextRTF {
public:
    static constexpr qint32 kMaxTxtKuaiShu = 99999;
    // The option E and answer of a block without option or answer (a knowledge card).
    static QString knowledgeCardOption() { return QStringLiteral("以上知识已经学会了，点击此处学习下一题。"); }

    // The blocks of the last split: element 0 the heading, 1 to TxtKuaiShu the question
    // blocks; lines inside a block are separated by single LF characters.
    QStringList TxtKuai{QString()};
    qint32 TxtKuaiShu = 0; // 0 after a failed split
    TxtShiTiRecord TxtShiTi;

    // Normalises the whole text of a file and cuts it into blocks; clears TxtShiTi.
    // True when there is a heading and at least one question block. More than
    // kMaxTxtKuaiShu question blocks: the first kMaxTxtKuaiShu are kept.
    bool SplitQuestionBlocks(const QString& text);

    // Fills TxtShiTi from one block. fourOptionTypes ("优先2*2格式"): a choice question
    // without an "E." option gets the four-option code (3 or 9) instead of 2 or 8.
    // False, with the block in WenTi, when the trimmed block is shorter than 2.
    bool ParseQuestionBlock(const QString& block, bool fourOptionTypes);

    // Sizes TxtKuai to 0..n (n clamped to 0..kMaxTxtKuaiShu, elements empty) and sets
    // TxtKuaiShu = n.
    void ReDimTextBlocks(qint32 n);
    void ClearCurrentQuestion() { TxtShiTi = TxtShiTiRecord(); }
};

// The parser state the import window works with: one parse at a time, on the
// user-interface thread.
MekTextRTF& mekTextRtf();

} // namespace vx
