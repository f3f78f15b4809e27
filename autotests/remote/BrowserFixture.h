#pragma once
// The paper browser opened the way the main window opens it, against the test server:
// a logged-in account of a given level, server papers in a category of the test's own,
// and the controls at hand. The pause timer is ticked directly.
#include "platform/net/NetState.h"
#include "platform/ui/Geometry.h"
#include "remote/ExchangeFixture.h"
#include "remote/FrmXiaZaiSJ.h"
#include "remote/PaperGridModel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <memory>

namespace vx::test {

struct BrowserTest : ExchangeTest {
    void SetUp() override
    {
        ExchangeTest::SetUp();
        category = freshId(QStringLiteral("Q"), 8);
        // The first category is the test's own; the second begins with the first's code;
        // the third holds no paper.
        app().LieLeiBie.codes = {category, category + QStringLiteral("01"), QStringLiteral("ZY") + category};
        app().LieLeiBie.names = {QStringLiteral("测试类"), QStringLiteral("测试子类"), QStringLiteral("他类")};
    }

    // A server account of level, logged in as the current user, with coins.
    QString logIn(int level, double coins = 0)
    {
        const QString id = accounts.add(kPassword, level);
        EXPECT_FALSE(id.isEmpty());
        serverExec(QStringLiteral("UPDATE 用户表 SET 虚拟金 = ?, 积分数 = 3 WHERE 用户号 = ?"), {coins, id});
        loggedIn(id, level);
        return id;
    }
    // A server paper in the test's category (or categoryCode) with its 排序.
    QString paper(const QString& owner, int level, int price = 0, int questions = 0, int order = 0,
                  const QString& categoryCode = QString())
    {
        const QString id = papers.add(owner, level, price, questions);
        serverExec(QStringLiteral("UPDATE 试卷库 SET 类别 = ?, 排序 = ?, 审核日期 = '2024-03-05 10:00:00' WHERE 编号 = ?"),
                   {categoryCode.isEmpty() ? category : categoryCode, order, id});
        return id;
    }
    // A server question of paper.
    bool serverQuestion(const QString& id, const QString& paperId, int level = 5, const QVariant& picture = QVariant(),
                        const QVariant& picture2 = QVariant())
    {
        return serverExec(QStringLiteral("INSERT INTO 总题库 (发表号, 试卷号, 用户号, 信誉度, 性质, 问题, 答案, 图片, 位图, 图片2, 位图2, "
                                         "答题数, 答对数, 得分数, 发表日期) VALUES (?, ?, 'owner', ?, '2', '服务器题干', 'B', ?, ?, ?, ?, "
                                         "7, 6, 2.5, '2024-01-02 03:04:05')"),
                          {id, paperId, level, picture, picture.isNull() ? QVariant() : QVariant(QByteArray("srv1")), picture2,
                           picture2.isNull() ? QVariant() : QVariant(QByteArray("srv2"))});
    }

    // A server paper of owner at level with two questions of level 5 (ID + "0001", "0002").
    QString paperWithTwoQuestions(const QString& owner, int level)
    {
        const QString id = paper(owner, level, 0, 2);
        for (const char* n : {"0001", "0002"})
            EXPECT_TRUE(serverQuestion(id + QString::fromUtf8(n), id, 5));
        return id;
    }
    static int questionsOf(const QString& paperId)
    {
        return serverScalar(QStringLiteral("SELECT count(*) FROM 总题库 WHERE 试卷号 = ?"), {paperId}).toInt();
    }

    void open() { w = std::make_unique<FrmXiaZaiSJ>(); }
    template <class W>
    W* control(const char* name) const
    {
        return w->findChild<W*>(QString::fromUtf8(name));
    }
    QPushButton* button(const char* name) const { return control<QPushButton>(name); }
    QString shown(const char* name) const { return control<QLabel>(name)->text(); }
    QTableView* grid() const { return control<QTableView>("grdDataGrid"); }
    PaperGridModel* model() const { return static_cast<PaperGridModel*>(grid()->model()); }
    // The paper IDs the grid lists, in order.
    QStringList listed() const
    {
        QStringList ids;
        for (int r = 0; r < model()->rowCount(); ++r)
            ids << model()->shownText(r, PaperGridModel::kIdColumn);
        return ids;
    }
    void select(const QString& paperId)
    {
        const int row = static_cast<int>(listed().indexOf(paperId));
        ASSERT_GE(row, 0) << paperId.toStdString();
        grid()->selectRow(row);
    }
    void endPause()
    {
        for (int i = 0; i < 10; ++i)
            w->onTimerYanShi();
    }

    const QString kPassword = QStringLiteral("Browse-1");
    QString category;
    ScopedSeam<NetProbe> net{setNetProbe, [] { return true; }};
    std::unique_ptr<FrmXiaZaiSJ> w;
};

} // namespace vx::test
