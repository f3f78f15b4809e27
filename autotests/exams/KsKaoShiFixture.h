#pragma once
// The exam screen driven offscreen against the real server: a bank of this test's own
// questions, a category that asks for them, the set drawn for examinee K001 (张三) by
// the engine, and the state the exam login leaves (KaoLeiInfo, KaoShengInfo, the exam
// password, KaoShiJiuXu) before the window is opened as the login opens it.
#include "remote_core/ExamServerFixture.h"

#include "core/MekSqlKaoShi.h"
#include "core/MekSqlKaoShiLogin.h"
#include "exams/FrmKsKaoShi.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace vx::test {

inline const QString kExamineePassword = QStringLiteral("135790");

class KsKaoShiTest : public ExamServerTest {
protected:
    void SetUp() override
    {
        ExamServerTest::SetUp();
        ASSERT_TRUE(m_pictures.isValid());
        app().KaoShiTuMuLu = m_pictures.path() + QStringLiteral("/KsPicS/");
    }
    void TearDown() override
    {
        screen.reset();
        ExamServerTest::TearDown();
    }

    // A question of this test's paper: ID "<paper>-<n>", the five options given (blank
    // ones empty), picture types and the first picture's bytes.
    bool question(const QString& n, int type, const QString& answer,
                  const QStringList& options = {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙"),
                                                QStringLiteral("丁"), QStringLiteral("戊")},
                  const QString& picture = {}, const QString& picture2 = {}, const QByteArray& bytes = {})
    {
        QVariantList values{id(n), paper(), QString::number(type), answer};
        for (int i = 0; i < 5; ++i)
            values << (i < options.size() ? options.at(i) : QString());
        values << picture << picture2 << (bytes.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(bytes));
        return serverExec(QStringLiteral("INSERT INTO 总题库 (发表号, 试卷号, 性质, 答案, 选A, 选B, 选C, 选D, 选E, 图片, 图片2, 位图,"
                                         " 问题, 位置, 阶段, 类别, 难度, 用户号, 答题秒数)"
                                         " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '问题', '01', '02', '0201', '03', 'Zol', 30)"),
                          values);
    }
    QString id(const QString& n) const { return paper() + QLatin1Char('-') + n; }

    // The category asking for the given counts per kind (知识, 判断, 单选, 多选, 填空, 解答)
    // at the given points, and the set drawn for examinee (password and name 张三).
    // Returns the number of rows drawn.
    int drawSet(const std::array<int, 6>& counts, const std::map<QString, QVariant>& categoryColumns = {},
                const QString& examinee = QStringLiteral("K001"))
    {
        const char* const countNames[6] = {"知识题数", "判断题数", "单选题数", "多选题数", "填空题数", "解答题数"};
        std::map<QString, QVariant> c{{QStringLiteral("知识题分"), 1}, {QStringLiteral("判断题分"), 1},
                                      {QStringLiteral("单选题分"), 2}, {QStringLiteral("多选题分"), 4},
                                      {QStringLiteral("多选半分"), 0.5}, {QStringLiteral("填空题分"), 3},
                                      {QStringLiteral("解答题分"), 5}, {QStringLiteral("总分钟数"), 90}};
        int total = 0;
        for (std::size_t i = 0; i < 6; ++i) {
            c[QString::fromUtf8(countNames[i])] = counts[i];
            total += counts[i];
        }
        c[QStringLiteral("总题数")] = total;
        for (const auto& [k, v] : categoryColumns)
            c[k] = v;
        if (!m_categoryMade) {
            if (!addCategory(category(), paperCondition(), c))
                return -1;
            m_categoryMade = true;
        }
        if (addExaminee(category(), examinee, {{QStringLiteral("密码"), kExamineePassword}, {QStringLiteral("姓名"), QStringLiteral("张三")}}) < 0
            || ReadKaoLei(category()) != 1)
            return -1;
        const int drawn = ShengCheng_KaoTi(examinee, category());
        return keepOpen(category()) ? drawn : -1;
    }
    // K001's set grown to `total` rows as the superuser, as a set made before draws were
    // held to the exam screen: questions of this test's paper not in the set yet, in
    // 发表号 order, numbered on after the last; 总题数 counts them.
    bool growSet(int total) const
    {
        const QString cat = category();
        return serverExec(QStringLiteral("INSERT INTO 考题库 (考类, 考试人, 发表号, 性质, 正确答案, 考试回答, 答题秒数, 得分数,"
                                         " 考试得分, 考试时间, 标记人, 附加, 顺序号)"
                                         " SELECT ?, 'K001', q.发表号, q.性质, q.答案, '', 30, 1, 0, '2010-01-01', '', '',"
                                         " (SELECT max(顺序号) FROM 考题库 WHERE 考类 = ? AND 考试人 = 'K001')"
                                         " + row_number() OVER (ORDER BY q.发表号)"
                                         " FROM 总题库 q WHERE q.试卷号 = ? AND q.发表号 NOT IN"
                                         " (SELECT 发表号 FROM 考题库 WHERE 考类 = ? AND 考试人 = 'K001')"
                                         " ORDER BY q.发表号 LIMIT ? - (SELECT count(*) FROM 考题库 WHERE 考类 = ? AND 考试人 = 'K001')"),
                          {cat, cat, paper(), cat, total, cat})
            && serverExec(QStringLiteral("UPDATE 考生表 SET 总题数 = (SELECT count(*) FROM 考题库 WHERE 考类 = ? AND 考试人 = 'K001')"
                                         " WHERE 考类 = ? AND 考试人 = 'K001'"),
                          {cat, cat});
    }
    // What the exam login leaves for the screen.
    void login(const QString& examinee = QStringLiteral("K001"))
    {
        ASSERT_EQ(ReadKaoLei(category()), 1);
        ASSERT_GE(ReadKaoSheng(category(), examinee), 1);
        ASSERT_EQ(checkExamPassword(category(), examinee, kExamineePassword), 1); // loads the examinee's row
        // The program's login: the examinee's row as the server answers it, the session,
        // and the server's exam clock started.
        ASSERT_EQ(recordExamLogin(category(), examinee, kExamineePassword, app().KaoShengInfo.姓名,
                                  app().KaoShengInfo.部门, app().KaoShengInfo.电话),
                  1);
        app().KaoShiJiuXu = true;
    }
    // K001's exam screen has been open `seconds` longer since the server's last count.
    bool pass(int seconds) const { return passExamTime(category(), QStringLiteral("K001"), seconds); }
    void open()
    {
        screen = std::make_unique<FrmKsKaoShi>();
        screen->load();
        screen->show();
    }
    void loginAndOpen()
    {
        login();
        open();
    }
    // A column of K001's row at position n (顺序号), read as the superuser.
    QVariant rowValue(int n, const QString& column) const
    {
        return serverScalar(QStringLiteral("SELECT %1 FROM 考题库 WHERE 考类 = ? AND 考试人 = 'K001' AND 顺序号 = ?").arg(column),
                            {category(), n});
    }
    bool setRow(int n, const QString& assignments) const
    {
        return serverExec(QStringLiteral("UPDATE 考题库 SET %1 WHERE 考类 = ? AND 考试人 = 'K001' AND 顺序号 = ?").arg(assignments),
                          {category(), n});
    }
    bool setExaminee(const QString& assignments) const
    {
        return serverExec(QStringLiteral("UPDATE 考生表 SET %1 WHERE 考类 = ? AND 考试人 = 'K001'").arg(assignments), {category()});
    }

    template <typename W = QWidget>
    W* child(const QString& name) const
    {
        auto* w = screen->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QString text(const QString& name) const { return child<QLabel>(name)->text(); }
    QString caption(const QString& name) const { return child<QPushButton>(name)->text(); }
    bool shown(const QString& name) const { return !child(name)->isHidden(); }
    // A rich box takes its clicks on its viewport.
    void click(const QString& name) const
    {
        QWidget* w = child(name);
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
            w = area->viewport();
        QTest::mouseClick(w, Qt::LeftButton);
    }
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) const { QTest::keyClick(screen.get(), Qt::Key(k), m); }
    QPushButton* number(int i) const { return child<QPushButton>(QStringLiteral("dcButton1_%1").arg(i)); }
    static QColor colour(const QPushButton* b) { return b->palette().color(QPalette::Button); }
    QColor legend(int k) const { return colour(child<QPushButton>(QStringLiteral("dcButColor%1").arg(k))); }
    QColor numberColour(int i) const { return colour(number(i)); }
    // The shown question's ID (the question ID label is filled for every user).
    QString shownId() const { return text(QStringLiteral("lblLabels9")); }
    int shownNumber() const { return text(QStringLiteral("lblLabels11")).toInt(); }
    QString marks() const
    {
        QString out;
        for (const char* letter : {"A", "B", "C", "D", "E"}) {
            auto* mark = child<QLabel>(QStringLiteral("Lab%1ok").arg(QLatin1String(letter)));
            out += mark->isHidden() ? QStringLiteral("-") : mark->text();
        }
        return out;
    }
    void ticks(int n) const
    {
        for (int i = 0; i < n; ++i)
            screen->timerTick();
    }

    std::unique_ptr<FrmKsKaoShi> screen;

private:
    QTemporaryDir m_pictures;
    bool m_categoryMade = false;
};

} // namespace vx::test
