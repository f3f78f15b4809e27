// Documents -> RTF -> documents: what the writer puts down the reader gets back.
#include "support/RtfTestDoc.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"

#include <gtest/gtest.h>

using namespace vx::rtf;
using namespace vx::rtf::test;

namespace {

// Works on its own copy, so the CharProps handed in stay as they were and base can start every
// case. The change is a plain function pointer: a lambda passed here converts to it only while it
// captures nothing.
CharProps with(CharProps p, void (*change)(CharProps&))
{
    change(p);
    return p;
}

// One document with the name that a failed comparison prints before the RTF.
struct Case {
    const char* name;
    TDoc doc;
};

std::vector<Case> cases()
{
    const CharProps base = props();
    // RTF stores sizes in half points, so 10.5 is the whole number 21 and 16.5 below is 33. A size
    // such as 20.25 could not come back unchanged.
    const CharProps song = props(QStringLiteral("宋体"), 10.5);
    const CharProps kai = props(QStringLiteral("楷体_GB2312"), 14);
    // Several rows depend on the order of their runs. "red again" returns to a colour used before
    // the blue one, and "auto" must then drop it. In the last row plain "34" follows bold "12":
    // without a delimiter after the control word, \b0 and 34 would run together and be read as
    // \b034.
    return {
        {"ascii", {{{{"Hello, world", base}}}}},
        {"chinese", {{{{QStringLiteral("下列说法中，正确的是（　）。"), song}}}}},
        {"fonts kept", {{{{QStringLiteral("宋"), song}, {QStringLiteral("楷"), kai}, {"Roman", base}}}}},
        {"sizes", {{{{"28", props("Times New Roman", 28)}, {"12", props("Times New Roman", 12)},
                      {"16.5", props("Times New Roman", 16.5)}}}}},
        {"styles",
         {{{{"b", with(base, [](CharProps& p) { p.bold = true; })},
            {"i", with(base, [](CharProps& p) { p.italic = true; })},
            {"u", with(base, [](CharProps& p) { p.underline = true; })},
            {"all", with(base, [](CharProps& p) { p.bold = p.italic = p.underline = true; })},
            {"none", base}}}}},
        {"colours",
         {{{{"red", with(base, [](CharProps& p) { p.color = QColor(255, 0, 0); })},
            {"blue", with(base, [](CharProps& p) { p.color = QColor(0, 0, 255); })},
            {"red again", with(base, [](CharProps& p) { p.color = QColor(255, 0, 0); })},
            {"auto", base}}}}},
        {"raised and lowered",
         {{{{"x", base},
            {"2", with(props("Times New Roman", 12), [](CharProps& p) { p.offsetTwips = 100; })},
            {"i", with(props("Times New Roman", 12), [](CharProps& p) { p.offsetTwips = -40; })},
            {"=1", base}}}}},
        {"alignment",
         {{{{"left", base}}, Qt::AlignLeft},
          {{{"centre", base}}, Qt::AlignHCenter},
          {{{"right", base}}, Qt::AlignRight},
          {{{"justified", base}}, Qt::AlignJustify},
          {{{"left again", base}}, Qt::AlignLeft}}},
        {"escapes and tabs", {{{{"a\\b {c} \td", base}}}}},
        {"leading and trailing blanks", {{{{"  two before", base}}}, {{{"after  ", base}}}}},
        {"empty paragraphs inside and at the end",
         {{{{"one", base}}}, {}, {}, {{{"two", base}}}, {}}},
        {"not in GBK", {{{{QStringLiteral("ḿ ɑ 😀 ǹ ₩"), base}}}}},
        {"palette signs", {{{{QStringLiteral("α∈∫∞∝∽≌≈～≥≤×±÷‰→←√⊥∩∪∥∠℃∮※§Ⅻ①㈠ǖü"), song}}}}},
        {"digits after words", {{{{"12", with(base, [](CharProps& p) { p.bold = true; })}, {"34", base}}}}},
    };
}

} // namespace

TEST(RtfRoundTrip, DocumentsComeBackAsTheyWereWritten)
{
    // The document built here is the reference. What is read back is compared with it through
    // view() and describe(), so a failure shows both as text.
    for (const Case& c : cases()) {
        QTextDocument in;
        build(in, c.doc);
        const QString rtf = RtfWriter::write(in);
        QTextDocument out;
        RtfReader::read(rtf, out);
        EXPECT_EQ(describe(view(out)), describe(view(in))) << c.name << "\n" << rtf.toStdString();
        // Writing what was read gives the same text again.
        EXPECT_EQ(RtfWriter::write(out), rtf) << c.name;
    }
}
