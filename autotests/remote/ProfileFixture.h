/*
 * Prepares the code lists in the shared AppState, then lets a test build the window and drive it
 * through its named child widgets. SetUp leaves the window unbuilt, so a test can prepare its
 * account first and then call open(). The widget accessors go through w and need that call before
 * them. What the window saved is read back from the server with serverColumn.
 */
#pragma once
// The profile window opened the way the main window opens it, for a logged-in account
// of the test server, with its boxes and buttons at hand.
#include "remote/FrmYcUser1.h"
#include "remote/RemoteFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>

namespace vx::test {

struct ProfileWindowTest : RemoteTest {
    void SetUp() override
    {
        RemoteTest::SetUp();
        ASSERT_TRUE(makers.ok());
        AppState& s = app();
        s.LieWeiZhi.codes = QStringList{QStringLiteral("01"), QStringLiteral("02")};
        s.LieWeiZhi.names = QStringList{QStringLiteral("北京"), QStringLiteral("上海")};
        s.LieJieDuan.codes = QStringList{QStringLiteral("A")};
        s.LieJieDuan.names = QStringList{QStringLiteral("初中")};
        s.LieLeiBie.codes = QStringList{QStringLiteral("K1"), QStringLiteral("K2")};
        s.LieLeiBie.names = QStringList{QStringLiteral("数学"), QStringLiteral("语文")};
    }
    void open() { w = std::make_unique<FrmYcUser1>(); }
    // An ordinary account with a full profile row, logged in at this run.
    QString ordinary(int level = 3)
    {
        const QString id = accounts.add(QStringLiteral("Plain-pw"), level);
        EXPECT_TRUE(serverExec(QStringLiteral("UPDATE 用户表 SET 加入日期 = '2026-01-05 10:00:00', 修改日期 = '2026-12-01', "
                                              "虚拟金 = 20, 资金数 = 5, 积分数 = 30, 排序 = 7 WHERE 用户号 = ?"),
                               {id}));
        return id;
    }
    // The suffix completes the widget's object name; 说明 is a plain text edit, so it is reached
    // through message() instead.
    QLineEdit* box(const char* column) const { return w->findChild<QLineEdit*>(QStringLiteral("txtFields") + QString::fromUtf8(column)); }
    QPlainTextEdit* message() const { return w->findChild<QPlainTextEdit*>(QStringLiteral("txtFields说明")); }
    QPushButton* button(const char* name) const { return w->findChild<QPushButton*>(QString::fromUtf8(name)); }
    QComboBox* list(const char* name) const { return w->findChild<QComboBox*>(QString::fromUtf8(name)); }
    void choose(const char* name, const QString& item)
    {
        QComboBox* c = list(name);
        const int i = c->findText(item);
        ASSERT_GE(i, 0) << item.toStdString();
        c->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so it is
        // emitted here for slots that listen to it.
        emit c->activated(i);
    }
    QVariant serverColumn(const QString& id, const char* column) const
    {
        // A column name cannot be a bound value, so it is put into the text; the ID is bound.
        return serverScalar(QStringLiteral("SELECT %1 FROM 用户表 WHERE 用户号 = ?").arg(QString::fromUtf8(column)), {id});
    }

    MakerAccounts makers{QStringLiteral("Maker-pw")};
    // Declared last so that the window is destroyed before the accounts and the local database.
    std::unique_ptr<FrmYcUser1> w;
};

inline const QString kSaved = QStringLiteral("网络正常，已经成功保存数据！");
inline const QString kShortId = QStringLiteral("用户名字母少于2个！ Error！");

} // namespace vx::test
