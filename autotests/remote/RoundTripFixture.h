#pragma once
// A paper whose every column holds a value of its own, uploaded through the upload window
// from one program folder, and the paper browser's download into a second program folder
// (a second SQLite file). What arrives is compared column by column with what was sent;
// a column the server decides by rule names its rule.
#include "remote/UploadWindowFixture.h"

#include "platform/db/SqlValues.h"
#include "core/LocalDatabase.h"
#include "platform/db/DbConnection.h"
#include "remote/FrmXiaZaiSJ.h"

#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>

#include <algorithm>
#include <functional>
#include <map>

namespace vx::test {

// One row by column name, as read from either engine.
using Row = QVariantMap;
// The value a column must arrive with, from the row that was sent; what names the rule.
struct Rule {
    const char* what;
    std::function<QVariant(const Row& sent)> expected;
};
using Rules = std::map<QString, Rule>;

// A value in one comparable form: dates as the local text, numbers by value, blobs as hex.
inline QString comparable(const QVariant& v)
{
    if (v.isNull())
        return QStringLiteral("<Null>");
    switch (v.metaType().id()) {
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return db::dateTimeText(v.toDateTime());
    case QMetaType::QByteArray:
        return QStringLiteral("bytes:") + QString::fromLatin1(v.toByteArray().toHex());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(v.toDouble(), 'g', 17);
    default:
        return v.toString();
    }
}

// Every column of received is compared: with its rule where it has one, else with the
// sent row's value of the same name (ASCII case ignored: the server folds it).
inline void expectCarried(const Row& sent, const Row& received, const Rules& rules, const QString& what)
{
    ASSERT_FALSE(received.isEmpty()) << what.toStdString();
    for (auto it = received.cbegin(); it != received.cend(); ++it) {
        QString name = it.key();
        for (const auto& [ruled, rule] : rules)
            if (ruled.compare(name, Qt::CaseInsensitive) == 0)
                name = ruled;
        const auto rule = rules.find(name);
        QVariant expected;
        if (rule != rules.end()) {
            expected = rule->second.expected(sent);
        } else {
            bool found = false;
            for (auto s = sent.cbegin(); s != sent.cend(); ++s)
                if (s.key().compare(name, Qt::CaseInsensitive) == 0) {
                    expected = s.value();
                    found = true;
                }
            EXPECT_TRUE(found) << what.toStdString() << ": " << name.toStdString() << " was not sent and has no rule";
        }
        EXPECT_EQ(comparable(it.value()), comparable(expected))
            << what.toStdString() << ": column " << name.toStdString()
            << (rule != rules.end() ? std::string(" (rule: ") + rule->second.what + ")" : std::string());
    }
}

// The rows of statement on an open connection, each by column name.
inline QList<Row> rowsOf(QSqlQuery& q)
{
    QList<Row> rows;
    while (q.next()) {
        Row r;
        for (int c = 0; c < q.record().count(); ++c)
            r.insert(q.record().fieldName(c), q.value(c));
        rows << r;
    }
    return rows;
}

struct RoundTripTest : UploadWindowTest {
    void SetUp() override
    {
        local.use(); // the receiving folder was made after it
        UploadWindowTest::SetUp();
        ASSERT_TRUE(receiving.ok());
        category = freshId(QStringLiteral("R"), 8);
        app().LieLeiBie.codes = {category};
        app().LieLeiBie.names = {QStringLiteral("往返类")};
    }

    static QByteArray picture(int i, char which)
    {
        QByteArray bytes("\x89PNG\r\n\x1a\n", 8);
        bytes += which;
        bytes += QByteArray::number(i);
        for (int k = 0; k < 300; ++k)
            bytes += static_cast<char>((k * 37 + i * 11 + which) & 0xff); // every byte value, 0 and 0xff included
        return bytes;
    }

    // A local paper of n questions (n at least 30) in the test's category, every column
    // with a value of its own, in the program folder in use.
    QString fullPaper(int n = 30)
    {
        const QString p = papers.fresh();
        EXPECT_TRUE(local.exec(QStringLiteral(
                                   "Insert Into 试卷库 (排序, 编号, 名称, 用户号, 父关联, 位置, 阶段, 类别, 性质, 难度, 备注, 位关联, "
                                   "总题数, 知识题数, 判断题数, 单选题数, 多选题数, 填空题数, 解答题数, 未审题数, 图片题数, 修改否, "
                                   "信誉度, 虚拟金, 上传数, 下载数, 新建日期, 修改日期, 审核员, 审核日期, 总分钟数, 总得分数) "
                                   "Values (7, ?, '往返试卷', ?, '父卷', 'W01', 'J02', ?, 'X03', 'N04', '试卷的备注', 'G05', "
                                   "?, 91, 92, 93, 94, 95, 96, 97, 98, 1, 8, 3, 11, 12, '2021-01-02 03:04:05', "
                                   "'2021-06-07 08:09:10', '审核人', '2021-11-12 13:14:15', 77, 88)"),
                               {p, me, category, n}));
        for (int i = 1; i <= n; ++i) {
            const QString t = QString::number(i);
            EXPECT_TRUE(local.exec(
                QStringLiteral("Insert Into 总题库 (用户号, 表情号, 信誉度, 发表日期, 修改日期, 位置, 阶段, 类别, 性质, 难度, 排序, "
                               "发表号, 试卷号, 近关联, 问题, 问TXT, 图片, 位图, 选A, 选B, 选C, 选D, 选E, 答案, 图片2, 位图2, 解答, "
                               "答题秒数, 修改数, 答题数, 答对数, 得分数, 上传数, 下载数, 评价数, 评价分, 报错人, 报错信息, "
                               "审核员, 审核日期, 评金员, 虚拟金, 随机数) "
                               "Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                               "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {QStringLiteral("作者") + t, 100 + i, i % 10, QStringLiteral("2020-01-%1 01:02:03").arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                 QStringLiteral("2020-02-%1 04:05:06").arg(i % 28 + 1, 2, 10, QLatin1Char('0')), QStringLiteral("位") + t,
                 QStringLiteral("段") + t, QStringLiteral("类") + t, QString::number(i % 16), QStringLiteral("难") + t, 10 * i,
                 questionId(p, i), p, QStringLiteral("近") + t, QStringLiteral("{\\rtf1 问题%1}").arg(i), QStringLiteral("问题文本%1").arg(i),
                 QStringLiteral("jpg"), picture(i, 'a'), QStringLiteral("{\\rtf1 选项A%1}").arg(i),
                 QStringLiteral("{\\rtf1 选项B%1}").arg(i), QStringLiteral("{\\rtf1 选项C%1}").arg(i),
                 QStringLiteral("{\\rtf1 选项D%1}").arg(i), QStringLiteral("{\\rtf1 选项E%1}").arg(i), QStringLiteral("答") + t,
                 QStringLiteral("png"), picture(i, 'b'), QStringLiteral("{\\rtf1 解答%1}").arg(i), 60 + i, 300 + i, 400 + i, 500 + i,
                 1.25 + i, 600 + i, 700 + i, 800 + i, 9.5 + i, QStringLiteral("报错人") + t, QStringLiteral("报错信息") + t,
                 QStringLiteral("审") + t, QStringLiteral("2019-03-04 05:06:07"), QStringLiteral("评金") + t, 900 + i, 0.25 + i}));
        }
        return p;
    }

    // The rows of a statement on a connection string, each by column name.
    static QList<Row> rowsAt(const QString& cnn, const QString& statement, const QVariantList& values)
    {
        db::DbConnection conn(cnn);
        QSqlQuery q;
        if (!conn.open() || !conn.exec(q, statement, values))
            return {};
        return rowsOf(q);
    }
    static QList<Row> localRows(const TempLocalDb& db, const QString& statement, const QString& paper)
    {
        return rowsAt(localConnectionString(db.path(), {}), statement, {paper});
    }
    static QList<Row> localPaperRows(const TempLocalDb& db, const QString& paper)
    {
        return localRows(db, QStringLiteral("Select * From 试卷库 Where 编号 = ?"), paper);
    }
    static QList<Row> localQuestionRows(const TempLocalDb& db, const QString& paper)
    {
        return localRows(db, QStringLiteral("Select * From 总题库 Where 试卷号 = ? Order By 发表号"), paper);
    }
    static QList<Row> serverQuestionRows(const QString& paper)
    {
        return rowsAt(adminString(), QStringLiteral("SELECT * FROM 总题库 WHERE 试卷号 = ? ORDER BY 发表号"), {paper});
    }

    // The browser of the program folder in use downloads paper as the current user.
    void downloadThroughTheBrowser(const QString& paper)
    {
        FrmXiaZaiSJ browser;
        for (int i = 0; i < 10; ++i)
            browser.onTimerYanShi(); // the pause between downloads
        auto* list = browser.findChild<QTableView*>(QStringLiteral("grdDataGrid"));
        int row = -1;
        for (int r = 0; r < list->model()->rowCount(); ++r)
            for (int c = 0; c < list->model()->columnCount(); ++c)
                if (list->model()->index(r, c).data().toString() == paper)
                    row = r;
        ASSERT_GE(row, 0) << "the browser lists the paper";
        list->selectRow(row);
        browser.findChild<QPushButton*>(QStringLiteral("Com下载数据"))->click();
    }

    // The columns the server decides, with their rule; the receiving side of a download
    // adds the columns it writes itself.
    static Rules questionRules(int uploaderLevel, const QString& uploader)
    {
        const auto zero = [](const Row&) { return QVariant(0); };
        const auto none = [](const Row&) { return QVariant(); };
        return {
            {QStringLiteral("用户号"), {"the owner is the uploading account", [uploader](const Row&) { return QVariant(uploader); }}},
            {QStringLiteral("信誉度"),
             {"level into 0..9, below 4 raised by 4, at most 7 from an account below level 8",
              [uploaderLevel](const Row& s) {
                  int l = std::clamp(static_cast<int>(s.value(QStringLiteral("信誉度")).toLongLong()), 0, 9);
                  if (l < 4)
                      l += 4;
                  return QVariant(uploaderLevel < 8 ? std::min(l, 7) : l);
              }}},
            {QStringLiteral("上传数"), {"the server's count: 1 for a row new on the server", [](const Row&) { return QVariant(1); }}},
            {QStringLiteral("下载数"), {"the server's counter: 0 for a new row", zero}},
            {QStringLiteral("答题数"), {"the server's answer counter: 0 for a new row, written 0 by a download", zero}},
            {QStringLiteral("答对数"), {"the server's answer counter: 0 for a new row, written 0 by a download", zero}},
            {QStringLiteral("评价数"), {"not uploaded: the server's default", zero}},
            {QStringLiteral("评价分"), {"not uploaded: the server's default", zero}},
            {QStringLiteral("虚拟金"), {"not uploaded: the server's default", zero}},
            {QStringLiteral("报错人"), {"not uploaded: Null on the server", none}},
            {QStringLiteral("报错信息"), {"not uploaded: Null on the server", none}},
            {QStringLiteral("审核员"), {"not uploaded: a review is the server's", none}},
            {QStringLiteral("审核日期"), {"not uploaded: a review is the server's", none}},
            {QStringLiteral("评金员"), {"not uploaded: Null on the server", none}},
            {QStringLiteral("随机数"), {"local only: a download writes 0", zero}},
        };
    }

    TempLocalDb receiving; // the second program folder
    QString category;
};

} // namespace vx::test
