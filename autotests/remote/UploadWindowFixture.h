#pragma once
// The paper upload window opened the way the main window opens it, against the test
// server, with local papers of n questions and the report at hand.
#include "remote/ExchangeFixture.h"
#include "remote/FrmShiJuanUp.h"

#include "platform/ui/Geometry.h"

#include <QLabel>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>

#include <memory>

namespace vx::test {

struct UploadWindowTest : ExchangeAccountsTest {
    void setLevel(const QString& user, int level)
    {
        ASSERT_TRUE(serverExec(QStringLiteral("UPDATE 用户表 SET 信誉度 = ? WHERE 用户号 = ?"), {level, user}));
        if (user == app().MyUserInfo.用户号)
            app().MyUserInfo.信誉度 = static_cast<quint8>(level);
    }
    static QString questionId(const QString& paper, int i) { return paper + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')); }
    // A local paper of owner with n questions (grid count n); every tenth question has
    // a picture, every twentieth a second one.
    QString paperWith(int n, const QString& owner = QString())
    {
        const QString id = papers.fresh();
        EXPECT_TRUE(localPaper(id, owner.isEmpty() ? app().MyUserInfo.用户号 : owner, n));
        for (int i = 1; i <= n; ++i) {
            const QVariant picture = i % 10 == 0 ? QVariant(QStringLiteral("jpg")) : QVariant();
            const QVariant picture2 = i % 20 == 0 ? QVariant(QStringLiteral("png")) : QVariant();
            EXPECT_TRUE(localQuestion(questionId(id, i), id, i % 6, picture, picture2, owner.isEmpty() ? app().MyUserInfo.用户号 : owner));
        }
        return id;
    }
    void open() { w = std::make_unique<FrmShiJuanUp>(); }
    QTableView* grid() const { return w->findChild<QTableView*>("grdDataGrid"); }
    QPushButton* button() const { return w->findChild<QPushButton*>("Com上传数据"); }
    QLabel* labelNamed(const QString& name) const { return w->findChild<QLabel*>(name); }
    QString shown(const char* name) const { return labelNamed(QString::fromUtf8(name))->text(); }
    QString report(int k) const { return shown(QStringLiteral("LabXinXi%1").arg(k).toUtf8().constData()); }
    // The grid's papers, in its order.
    QStringList listed() const
    {
        QStringList ids;
        for (int r = 0; r < grid()->model()->rowCount(); ++r)
            ids << grid()->model()->index(r, 1).data().toString();
        return ids;
    }
    void select(const QString& paper)
    {
        const int r = static_cast<int>(listed().indexOf(paper));
        ASSERT_GE(r, 0) << paper.toStdString();
        grid()->setCurrentIndex(grid()->model()->index(r, 0));
    }
    // Selects the paper and presses the upload button.
    void upload(const QString& paper)
    {
        select(paper);
        button()->click();
    }
    int progressLeftTwips() const { return ui::pixelsToTwips(labelNamed(QStringLiteral("LabXinXi8"))->x()); }
    static int serverQuestions(const QString& paper)
    {
        return serverScalar(QStringLiteral("SELECT count(*) FROM 总题库 WHERE 试卷号 = ?"), {paper}).toInt();
    }

    std::unique_ptr<FrmShiJuanUp> w;
};

inline const QString kCancelTitle = QStringLiteral("取消上传操作");
inline const QString kConfirmTitle = QStringLiteral("确认上传试卷");
inline const QString kAgainTitle1 = QStringLiteral("是否上传同名试卷？");
inline const QString kAgainTitle2 = QStringLiteral("*** 再次确认：是否上传该试卷的所有试题？ ***");

} // namespace vx::test
