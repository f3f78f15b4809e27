// The rich boxes' texts without a widget: the RTF of a plain text is what a box of the
// window gives, whatever the text holds, and a stored text reads as a box shows it.
#include "platform/rtf/RtfText.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/ui/RichTextBox.h"
#include "support/TextCases.h"
#include "transfer/RichBoxText.h"

#include <QRandomGenerator>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace vx;

namespace {

// The writer's RTF of a document holding the text in the box's font.
QString viaDocument(const QString& text)
{
    QTextDocument doc;
    doc.setDefaultFont(richBoxFont());
    rtf::setPlainTextInDefaultFormat(doc, text);
    return rtf::RtfWriter::write(doc);
}

} // namespace

TEST(RichBoxRtf, SameAsTheBoxForEveryKindOfText)
{
    const QStringList texts = {
        "", "x", "\r\n", "\n\n", "\r", "\r\n下列城市中，哪个是中国的首都？", " 北京", "第一行\r\n\r\n第二行\r\n",
        "a\tb", "\\{}", "line\u2028break", "para\u2029graph", "frame\uFDD0mark\uFDD1end", "\x01\x1f控制\x7f",
        "\uFFFC对象", "😀 emoji", QString(QChar(0xD800)) + "lone", "€ ½ ₩ ™", "\u00A0nbsp", "a\r\r\nb", "末尾\n",
    };
    ui::RichTextBox box;
    for (const QString& t : texts) {
        EXPECT_EQ(richBoxRtf(t), viaDocument(t)) << t.toStdString();
        box.setText(t);
        EXPECT_EQ(richBoxRtf(t), box.textRtf()) << t.toStdString();
    }
    EXPECT_TRUE(richBoxRtf("x").contains("\\f0\\fs40 x\\par\r\n}"));
}

TEST(RichBoxRtf, SameAsTheWriterForRandomTexts)
{
    const QString pool = QStringLiteral("ab 1\t\r\n\\{}中文，。、\u3000\u2028\u2029\uFDD0\u00A0\u0001\u007f€");
    QRandomGenerator random(20260314);
    for (int round = 0; round < 2000; ++round) {
        QString t;
        const int length = random.bounded(12);
        for (int i = 0; i < length; ++i)
            t += pool.at(random.bounded(int(pool.size())));
        ASSERT_EQ(richBoxRtf(t), viaDocument(t)) << "round " << round;
    }
}

TEST(RichBoxContent, StoredTextsReadAsTheBoxShowsThem)
{
    const QStringList stored = {"", richBoxRtf("\r\n题干"), "纯文本\r\n两行", "{\\rtf1 {\\b 粗}体\\par\r\n}", "{\\rtf1 未闭合"};
    ui::RichTextBox box;
    for (const QString& s : stored) {
        box.setTextRtf(s);
        const RichBoxContent content = richBoxContent(s);
        EXPECT_EQ(content.text, box.text()) << s.toStdString();
        EXPECT_EQ(content.rtf, box.textRtf()) << s.toStdString();
    }
    EXPECT_EQ(TextToRtf("A、 "), richBoxRtf("A、 ").replace("\\par\r\n}", "}"));
}
