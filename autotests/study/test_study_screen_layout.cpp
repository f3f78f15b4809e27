// The study screen as it stands on the screen: the header holds every text of the study
// at its designed place, the window's outer size is the layout's, the tick marks only
// show, and every caption of the focus table gives the focus back to the navigation.
#include "core/MekLieBiao5ID.h"
#include "display/MekSetWeiZhi.h"
#include "platform/ui/Geometry.h"
#include "study/StudyGeometry.h"
#include "study/StudyHeader.h"
#include "study/StudyScreenFixture.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

using namespace vx;
using vx::test::Question;
using vx::test::question;
using vx::test::StudyScreenTest;

namespace {

// Lookup names as the lists store them (the shipped types, categories and stages with
// stored blanks), read the way the program reads them.
void storeLookupNames(const test::TempLocalDb& db)
{
    ASSERT_TRUE(db.exec(QStringLiteral("Insert Into 列性质 (编号, 名称, 用否, 排序) Values "
                                       "('0', '知识卡片', 1, 1), ('1', '判断题', 1, 2), ('2', '单选题(五选一)', 1, 3), "
                                       "('3', '单选题(四选一)', 1, 4), ('8', '多选题(五选多)', 1, 5)")));
    ASSERT_TRUE(db.exec(QStringLiteral("Insert Into 列类别 (编号, 名称, 用否, 排序) Values "
                                       "('0101', '汉语', 1, 1), ('0301', ' 计算机基础 ', 1, 2)")));
    ASSERT_TRUE(db.exec(QStringLiteral("Insert Into 列阶段 (编号, 名称, 用否, 排序) Values "
                                       "('01', '初中', 1, 1), ('0202', '小学高年级', 1, 2)")));
    loadAllLookupLists();
}

} // namespace

struct StudyHeaderTest : StudyScreenTest {
    // The header labels with the layout fields of their Left and Top.
    struct Field { const char* name; int left, top; };
    static constexpr Field kFields[] = {{"lblLabels12", 2, 1}, {"LabelXieGang", 3, 1}, {"lblLabels13", 4, 1},
                                        {"LabelBenTi", 6, 5},  {"lblLabels14", 7, 5},  {"LabelFenShu", 8, 5},
                                        {"lblLabels5", 10, 9}, {"lblLabels6", 12, 11}};

    QLabel* label(const char* name) { return child<QLabel>(QString::fromUtf8(name)); }

    // Every header label shows its whole text inside the window, at the top and the
    // Left of its layout fields; the right-answer counter ends where "/" begins; no two
    // labels of a row overlap. A row whose widest texts pass the window's edge stands a
    // little left of its places (less than a character).
    void expectHeaderHoldsItsTexts(const std::string& where)
    {
        QCoreApplication::processEvents(); // the window framed
        const auto& x = BuJu.XinXiLan;
        for (const Field& f : kFields) {
            QLabel* l = label(f.name);
            const std::string what = where + " " + f.name + " \"" + l->text().toStdString() + "\"";
            EXPECT_GE(l->width(), study::textWidth(l->fontMetrics(), l->text())) << what;
            EXPECT_GE(l->width(), l->sizeHint().width()) << what;
            EXPECT_GE(l->height(), l->sizeHint().height()) << what;
            EXPECT_TRUE(QRect(QPoint(0, 0), screen->size()).contains(l->geometry())) << what;
            EXPECT_EQ(l->y(), ui::twipsToPixels(x[static_cast<std::size_t>(f.top)])) << what;
            if (std::string_view(f.name) == "lblLabels12") {
                EXPECT_EQ(l->geometry().right() + 1, label("LabelXieGang")->x()) << what;
            } else {
                const int designed = ui::twipsToPixels(x[static_cast<std::size_t>(f.left)]);
                EXPECT_LE(l->x(), designed) << what;
                EXPECT_GT(l->x(), designed - 16) << what;
            }
            for (const Field& g : kFields) {
                if (&g != &f && label(g.name)->y() == l->y()) {
                    EXPECT_FALSE(l->geometry().intersects(label(g.name)->geometry())) << what << " and " << g.name;
                }
            }
        }
    }
};

TEST_F(StudyHeaderTest, CountersAndTypeNamesOfTheNextQuestionAreNotCut)
{
    // A true/false question opens the screen; the single choice after it has the wider
    // counters and type name.
    storeLookupNames(db);
    for (quint8 cls : {1, 2, 6}) {
        Question first = question(QStringLiteral("J1-%1").arg(cls), 1, "1", "A");
        first.right = 1, first.answered = 2;
        Question second = question(QStringLiteral("J2-%1").arg(cls), 2, "2", "A");
        second.right = 38, second.answered = 40;
        setScreenClass(cls);
        ASSERT_TRUE(open({first, second}));
        expectHeaderHoldsItsTexts("class " + std::to_string(cls) + " true/false");
        key(Qt::Key_PageDown);
        ASSERT_EQ(shownId(), second.id);
        EXPECT_EQ(text("lblLabels12"), QStringLiteral("38"));
        EXPECT_EQ(text("lblLabels13"), QStringLiteral("40"));
        EXPECT_EQ(text("lblLabels6"), QStringLiteral("单选题(五选一)"));
        expectHeaderHoldsItsTexts("class " + std::to_string(cls) + " single choice");
    }
}

TEST_F(StudyHeaderTest, TheWidestTextsOfEveryLabelFit)
{
    storeLookupNames(db);
    for (quint8 cls : {1, 2, 3, 6, 8, 10, 12}) {
        Question card = question(QStringLiteral("K1-%1").arg(cls), 1, "0", "E"); // 知识卡片
        card.right = 123456789, card.answered = 987654321;
        card.codes[1] = QStringLiteral("0202"), card.codes[2] = QStringLiteral("0301"); // 计算机基础～小学高年级
        Question multiple = question(QStringLiteral("K2-%1").arg(cls), 2, "8", "AB");
        setScreenClass(cls);
        ASSERT_TRUE(open({card, multiple}));
        ASSERT_TRUE(db.exec(QStringLiteral("Update 总题库 Set 得分数 = 25")));
        screen->cmdFirst();
        EXPECT_EQ(text("lblLabels6"), QStringLiteral("知识卡片"));
        EXPECT_EQ(text("lblLabels5"), QStringLiteral("计算机基础～小学高年级"));
        EXPECT_EQ(text("lblLabels12"), QStringLiteral("123456789"));
        EXPECT_EQ(text("lblLabels13"), QStringLiteral("987654321"));
        EXPECT_EQ(text("lblLabels14"), QStringLiteral("25.0"));
        expectHeaderHoldsItsTexts("class " + std::to_string(cls) + " card");
        screen->cmdNext();
        EXPECT_EQ(text("lblLabels6"), QStringLiteral("多选题(五选多)"));
        EXPECT_EQ(text("lblLabels5"), QStringLiteral("汉语～初中"));
        expectHeaderHoldsItsTexts("class " + std::to_string(cls) + " multiple choice");
    }
}

TEST_F(StudyHeaderTest, ANameLongerThanItsRoomEndsInAnEllipsisAndShowsWholeInTheTip)
{
    const QString longName = QStringLiteral("一个非常非常非常非常非常非常非常长的类别名称");
    ASSERT_TRUE(db.exec(QStringLiteral("Insert Into 列类别 (编号, 名称, 用否, 排序) Values ('0101', ?, 1, 1)"), {longName}));
    loadAllLookupLists();
    Question q = question("L1", 1);
    q.codes[1] = QString();
    ASSERT_TRUE(open({q, question("L2", 2)}));
    QLabel* category = label("lblLabels5");
    EXPECT_TRUE(text("lblLabels5").endsWith(QStringLiteral("…")));
    EXPECT_EQ(category->toolTip(), longName);
    expectHeaderHoldsItsTexts("long category");
    ASSERT_TRUE(db.exec(QStringLiteral("Update 总题库 Set 类别 = '' Where 发表号 = 'L2'")));
    screen->cmdNext();
    EXPECT_EQ(category->toolTip(), QStringLiteral("类别")); // its own tip again
}

TEST_F(StudyScreenTest, TheWindowsOuterSizeIsTheLayoutsInsideTheScreen)
{
    for (quint8 cls : {1, 2, 12}) {
        setScreenClass(cls);
        ASSERT_TRUE(open({question(QStringLiteral("W%1").arg(cls), 1)}));
        QCoreApplication::processEvents(); // the frame is fitted once the window is up
        const QSize layout(ui::twipsToPixels(XueXiKuan), ui::twipsToPixels(XueXiGao));
        const QScreen* where = screen->screen();
        EXPECT_EQ(screen->frameGeometry(),
                  study::studyWindowFrame(layout, where->availableGeometry(), where->geometry()))
            << int(cls);
        EXPECT_EQ(screen->frameGeometry().size(), layout) << int(cls);
        const QMargins frame(screen->geometry().left() - screen->frameGeometry().left(),
                             screen->geometry().top() - screen->frameGeometry().top(),
                             screen->frameGeometry().right() - screen->geometry().right(),
                             screen->frameGeometry().bottom() - screen->geometry().bottom());
        EXPECT_EQ(screen->size(), study::clientSizeInFrame(layout, frame)) << int(cls);
    }
}

TEST_F(StudyScreenTest, TickMarksOnlyShow)
{
    Question multiple = question("M1", 1, "8", "AB");
    Question single = question("M2", 2, "2", "A");
    single.explanation = QStringLiteral("因为");
    ASSERT_TRUE(open({multiple, single}));
    click("LabA");
    ASSERT_TRUE(shown("LabAok"));
    click("LabAok"); // the mark stays; only the letter, the text or the submit button answer
    EXPECT_TRUE(shown("LabAok"));
    EXPECT_FALSE(screen->answered());

    screen->cmdNext();
    click("LabB"); // wrong: B crossed, A ticked, the explanation up
    ASSERT_TRUE(screen->answered());
    ASSERT_TRUE(shown("FrameDaAn"));
    click("dcButClose");
    for (const char* mark : {"LabAok", "LabBok"}) {
        ASSERT_TRUE(shown(QString::fromUtf8(mark)));
        click(QString::fromUtf8(mark));
        EXPECT_FALSE(shown("FrameDaAn")) << mark;
    }
    click("LabA"); // the option itself brings the explanation back
    EXPECT_TRUE(shown("FrameDaAn"));
}

TEST_F(StudyScreenTest, EveryCaptionOfTheFocusTableGivesTheFocusBack)
{
    Question q = question("F1", 1);
    q.explanation = QStringLiteral("解答");
    ASSERT_TRUE(open({q, question("F2", 2)}));
    click("LabB"); // the explanation frame and its captions are up
    ASSERT_TRUE(shown("FrameDaAn"));
    QStringList captions = {"LabelGaoZhi0", "LabelGaoZhi1", "LabelGaoZhi2", "LabelGaoZhi3", "LabelBenTi",
                            "LabelDi",      "LabelFenShu",  "LabelTi",      "LabelXieGang", "LabMyDaAn"};
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 18, 21})
        captions << QStringLiteral("lblLabels%1").arg(i);
    auto* next = child(QStringLiteral("cmdNext"));
    auto* position = child<QLineEdit>(QStringLiteral("TextJiLu"));
    for (const QString& name : captions) {
        position->setFocus();
        ASSERT_EQ(screen->focusWidget(), position);
        click(name);
        EXPECT_EQ(screen->focusWidget(), next) << name.toStdString();
        EXPECT_EQ(shownId(), QStringLiteral("F1")) << name.toStdString();
        EXPECT_TRUE(shown("FrameDaAn")) << name.toStdString();
    }
    EXPECT_TRUE(notes.messages.isEmpty());
}
