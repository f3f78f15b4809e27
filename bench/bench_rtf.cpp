// RTF work behind showing and saving a question (stem, four options, explanation:
// about 2 KB of RTF with Chinese text and some formatting), and a 1 MB help document.
// Run: build/bench/bench_rtf
#include "platform/rtf/CharProps.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/ui/RichTextBox.h"

#include <QApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

using namespace vx::rtf;

namespace {

// Fields not set here keep their CharProps defaults. The offset is in twips, 20 to a point, and
// without a colour the property stays unset rather than black.
CharProps style(double points, bool bold = false, int offset = 0, std::optional<QColor> color = std::nullopt)
{
    CharProps p;
    p.fontName = QStringLiteral("Times New Roman");
    p.points = points;
    p.bold = bold;
    p.offsetTwips = offset;
    p.color = color;
    return p;
}

// One rich text as the editor stores it: Chinese text with a formula and a coloured word.
QString questionPart(const QString& lead, int sentences)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    for (int i = 0; i < sentences; ++i) {
        // A new paragraph starts before the 4th, 7th, 10th sentence and so on, so a part of up to
        // three sentences stays one block.
        if (i > 0 && i % 3 == 0)
            c.insertBlock();
        c.insertText(lead + QStringLiteral("已知函数f(x)=x"), formatFromProps(style(20)));
        // The exponent is a run of its own, with a smaller size and an offset of 96 twips (4.8
        // points), so each sentence makes the writer change formatting several times.
        c.insertText(QStringLiteral("2"), formatFromProps(style(12, false, 96)));
        c.insertText(QStringLiteral("+2x，当x≥0时，下列说法中"), formatFromProps(style(20)));
        c.insertText(QStringLiteral("正确"), formatFromProps(style(20, true, 0, QColor(255, 0, 0))));
        c.insertText(QStringLiteral("的是（　）。"), formatFromProps(style(20)));
    }
    return RtfWriter::write(doc);
}

std::vector<QString> question()
{
    return {questionPart(QStringLiteral("题干："), 3), questionPart(QStringLiteral("甲："), 1),
            questionPart(QStringLiteral("乙："), 1), questionPart(QStringLiteral("丙："), 1),
            questionPart(QStringLiteral("丁："), 1), questionPart(QStringLiteral("解答："), 2)};
}

QString helpDocument()
{
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    int chapter = 0;
    // The length is checked only between chapters, so the text ends at the first whole chapter
    // past the limit: 190,000 characters at about 5 bytes each come to some 950,000 bytes.
    while (doc.characterCount() < 190000) { // GBK escapes: about 5 bytes of RTF a character
        c.insertBlock(centred);
        c.insertText(QStringLiteral("第%1章　使用说明").arg(++chapter), formatFromProps(style(16, true)));
        for (int p = 0; p < 20; ++p) {
            // The default block format is passed on purpose: insertBlock() without one would carry
            // the heading's centring into the body text.
            c.insertBlock(QTextBlockFormat());
            c.insertText(QStringLiteral("按【开始】按钮进入练习，选择题库和试卷后，系统依次显示试题；"
                                        "答题完毕按 F1 查看帮助。Press F1 for help. "),
                         formatFromProps(style(10.5)));
        }
    }
    return RtfWriter::write(doc);
}

// Counts UTF-16 units, which equal bytes as long as the RTF is plain ASCII.
qint64 totalSize(const std::vector<QString>& parts)
{
    qint64 n = 0;
    for (const QString& p : parts)
        n += p.size();
    return n;
}

// One iteration reads all six parts, so the time is for a whole question. The RTF and the
// documents are made before the loop and are not timed; from the second iteration on, each
// document still holds the text of the one before.
void BM_ReadQuestion(benchmark::State& state)
{
    const std::vector<QString> parts = question();
    std::vector<std::unique_ptr<QTextDocument>> docs;
    for (size_t i = 0; i < parts.size(); ++i)
        docs.push_back(std::make_unique<QTextDocument>());
    for (auto _ : state)
        for (size_t i = 0; i < parts.size(); ++i)
            RtfReader::read(parts[i], *docs[i]);
    state.counters["rtf_bytes"] = double(totalSize(parts));
}
BENCHMARK(BM_ReadQuestion)->Unit(benchmark::kMicrosecond);

// The boxes are neither shown nor given an event loop, so the time covers setting the text and not
// a later repaint.
void BM_ShowQuestionInBoxes(benchmark::State& state)
{
    const std::vector<QString> parts = question();
    std::vector<std::unique_ptr<vx::ui::RichTextBox>> boxes;
    for (size_t i = 0; i < parts.size(); ++i)
        boxes.push_back(std::make_unique<vx::ui::RichTextBox>());
    for (auto _ : state)
        for (size_t i = 0; i < parts.size(); ++i)
            boxes[i]->setTextRtf(parts[i]);
}
BENCHMARK(BM_ShowQuestionInBoxes)->Unit(benchmark::kMicrosecond);

// The documents are filled by RtfReader, so the writer is timed on the structure that reading
// produces, not on the one questionPart() built.
void BM_WriteQuestion(benchmark::State& state)
{
    const std::vector<QString> parts = question();
    std::vector<std::unique_ptr<QTextDocument>> docs;
    for (const QString& p : parts) {
        docs.push_back(std::make_unique<QTextDocument>());
        RtfReader::read(p, *docs.back());
    }
    for (auto _ : state)
        for (const auto& d : docs)
            benchmark::DoNotOptimize(RtfWriter::write(*d));
}
BENCHMARK(BM_WriteQuestion)->Unit(benchmark::kMicrosecond);

// A fresh document is made in each iteration, so its construction and destruction are part of the
// time.
void BM_ReadHelp1MB(benchmark::State& state)
{
    const QString rtf = helpDocument();
    for (auto _ : state) {
        QTextDocument doc;
        RtfReader::read(rtf, doc);
    }
    state.counters["rtf_bytes"] = double(rtf.size());
}
BENCHMARK(BM_ReadHelp1MB)->Unit(benchmark::kMillisecond);

void BM_WriteHelp1MB(benchmark::State& state)
{
    // Read once outside the loop; only the writing is timed.
    QTextDocument doc;
    RtfReader::read(helpDocument(), doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(RtfWriter::write(doc));
}
BENCHMARK(BM_WriteHelp1MB)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin while it is constructed. A
    // value already set by the caller wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
