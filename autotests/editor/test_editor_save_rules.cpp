// What the save makes of the boxes (stored numbers, answers, the digest, the bound
// columns a save writes) and what the picture buttons make of a file (chosen or not,
// its type from the content).
#include "editor/EditorPictureFile.h"
#include "editor/EditorSave.h"
#include "editor/PictureFiles.h"
#include "support/TextCases.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vx;
using namespace vx::editor;
using vx::test::q;
using vx::test::imageBytes;

namespace {

struct NumberCase {
    const char16_t* text;
    int lo, hi;
    std::optional<int> stored;
};

} // namespace

TEST(EditorSaveRules, NumberBoxesAreFoldedReadRoundedAndLimited)
{
    const NumberCase cases[] = {
        {u"１２０", 0, kMaxOrder, 120},       // full-width digits
        {u"-5", 0, kMaxOrder, 0},
        {u"2000000", 0, kMaxOrder, 999999},
        {u"P12", 0, kMaxOrder, 0},            // no number at the start
        {u"12页", 0, kMaxOrder, 12},
        {u"12.5", 0, kMaxOrder, 12},          // halves to even
        {u"13.5", 0, kMaxOrder, 14},
        {u"1,200", 0, kMaxOrder, 1200},       // separators dropped
        {u" ３ ５ ", 0, kMaxOrder, 35},
        {u"", kMinSeconds, kMaxSeconds, 5},   // an empty (Null) box
        {u"0", kMinSeconds, kMaxSeconds, 5},
        {u"255", kMinSeconds, kMaxSeconds, 210},
        {u"90", kMinSeconds, kMaxSeconds, 90},
        {u"2147483647", 0, kMaxOrder, 999999},
        {u"-2147483648", 0, kMaxOrder, 0},
        {u"2147483648", 0, kMaxOrder, std::nullopt}, // beyond 32 bits: refused, not clamped
        {u"9999999999", 0, kMaxOrder, std::nullopt},
        {u"-3000000000", kMinSeconds, kMaxSeconds, std::nullopt},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(savedNumber(q(c.text), c.lo, c.hi), c.stored) << q(c.text).toStdString();
}

TEST(EditorSaveRules, AnswersFollowTheirType)
{
    struct Case {
        int type;
        const char16_t* typed;
        const char16_t* stored;
    };
    const Case cases[] = {
        {8, u"ab ", u"AB"},             // multiple choice: capitals, trimmed
        {2, u" c", u"C"},
        {1, u"b", u"B"},
        {14, u"１２，3 4", u"1234"},     // fill-in: folded, blanks and commas gone
        {14, u"aBc", u"aBc"},           // and its case kept
        {15, u"x, y", u"xy"},
        {0, u"", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(savedAnswer(c.type, q(c.typed)), q(c.stored)) << c.type << " " << q(c.typed).toStdString();
}

TEST(EditorSaveRules, DigestJoinsThePlainTextsWithoutBlanksAndCutsAt250)
{
    EXPECT_EQ(questionDigest({QStringLiteral("1 + 1 = ?"), QStringLiteral("2"), QStringLiteral("3"), QString(), QString(),
                              QString(), QString()}),
              QStringLiteral("1+1=?23"));
    EXPECT_EQ(questionDigest({QStringLiteral("第一行\r\n　第二行"), QStringLiteral("\tA")}), QStringLiteral("第一行第二行\tA"));
    const QString stem = QString(200, QChar(u'问'));
    const QString option = QString(100, QChar(u'a'));
    const QString digest = questionDigest({stem, option});
    EXPECT_EQ(digest.size(), kDigestLength);
    EXPECT_EQ(digest, stem + QString(50, QChar(u'a')));
}

TEST(EditorSaveRules, BlankTextsAndTheBoundColumnsASaveWrites)
{
    for (const char16_t* blank : {u"", u" ", u"\r\n \t　\r\n"})
        EXPECT_TRUE(isBlankText(q(blank)));
    EXPECT_FALSE(isBlankText(QStringLiteral(" .")));

    for (const char* never : {"修改数", "答题数", "答对数", "上传数"}) {
        EXPECT_FALSE(savesBoundColumn(QString::fromUtf8(never), true)) << never;
        EXPECT_FALSE(savesBoundColumn(QString::fromUtf8(never), false)) << never;
    }
    EXPECT_TRUE(savesBoundColumn(QStringLiteral("发表号"), true));
    EXPECT_FALSE(savesBoundColumn(QStringLiteral("发表号"), false));
    EXPECT_TRUE(savesBoundColumn(QStringLiteral("图片"), false));
    EXPECT_TRUE(savesBoundColumn(QStringLiteral("虚拟金"), false));
}

TEST(EditorPictureFile, TheContentDecidesThePictureTypes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray gif = test::gifBytes();
    const QByteArray jpg = imageBytes("JPG");
    const QByteArray png = imageBytes("PNG");
    ASSERT_FALSE(gif.isEmpty());
    ASSERT_FALSE(jpg.isEmpty());
    ASSERT_FALSE(png.isEmpty());
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* type;
        bool accepted;
    };
    const Case cases[] = {
        {"photo.jpg", gif, "gif", true},   // a GIF named .jpg is a GIF
        {"photo.gif", jpg, "jpg", true},   // JPEG reads as jpg
        {"PHOTO.JPG", jpg, "jpg", true},
        {"p.png", png, "png", true},
        {"p.png", QByteArray("not a picture at all"), "", false},
        {"movie.swf", QByteArray("FWS fake flash"), "swf", true}, // Flash: by its name only
        {"p.bmp", imageBytes("BMP"), "bmp", false},
        {"p.jpeg", jpg, "peg", false},     // the last three characters
        {"(p).jpg", jpg, "jpg", true},
    };
    for (const Case& c : cases) {
        const QString path = test::writeFile(dir.filePath(QString::fromUtf8(c.name)), c.bytes);
        EXPECT_FALSE(noFileChosen(path)) << c.name;
        EXPECT_EQ(pictureFileType(path), QString::fromUtf8(c.type)) << c.name;
        EXPECT_EQ(isUploadType(pictureFileType(path)), c.accepted) << c.name;
    }
    EXPECT_TRUE(noFileChosen(QString()));
    EXPECT_TRUE(noFileChosen(dir.filePath(QStringLiteral("missing.jpg"))));
    EXPECT_TRUE(noFileChosen(dir.path())); // a folder is no file
}
