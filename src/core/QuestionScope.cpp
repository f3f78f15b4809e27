/*
 * Builds the Where and Order by parts of a study's query from the user data in app(). The paper
 * condition takes precedence over the code prefixes, and the clause is wrapped only when a
 * condition exists. User values travel as bound parameters beside the text, so both must be passed
 * on together.
 */
#include "core/QuestionScope.h"

#include "core/AppState.h"

namespace vx {

// A tab is absent because it sorts below the blank, while " A" is present because it is longer
// than " ".
bool scopeTextPresent(const QString& s)
{
    // Binary order against " ": "", " " and anything below a blank are absent.
    return QString::compare(s, QStringLiteral(" "), Qt::CaseSensitive) > 0;
}

SqlCondition XueXi_DaiMaTiaoJian()
{
    const UserInfo& u = app().MyUserInfo;
    struct Part { const char* prefix; QString code; };
    // "Begins with" as substr(...) = ?: LIKE would treat '_' and '%' in a code as
    // wildcards and ignore the case of ASCII letters.
    const Part parts[] = {{"substr(难度, 1, ?) = ?", trimBlanks(u.难度)},
                          {"substr(阶段, 1, ?) = ?", trimBlanks(u.阶段)},
                          {"substr(类别, 1, ?) = ?", trimBlanks(u.类别)}};
    SqlCondition c;
    for (const Part& p : parts) {
        if (!scopeTextPresent(p.code))
            continue;
        if (!c.text.isEmpty())
            c.text += QStringLiteral(" And ");
        c.text += QString::fromUtf8(p.prefix);
        // The length comes first, as in the placeholders, and is counted in code points like
        // SQLite's substr, not in UTF-16 units: code "A1" binds 2 and "A1".
        c.values << QVariant(static_cast<int>(p.code.toUcs4().size())) << QVariant(p.code);
    }
    return c;
}

SqlCondition XueXi_TiaoJian()
{
    const QString& paper = app().MyUserInfo.试卷号;
    if (scopeTextPresent(paper))
        return {QStringLiteral(" 试卷号 = ?"), {QVariant(trimBlanks(paper))}};
    return XueXi_DaiMaTiaoJian();
}

SqlCondition XueXi_Where()
{
    SqlCondition c = XueXi_TiaoJian();
    // The condition's own leading blank does not make it absent, since more text follows it.
    if (!scopeTextPresent(c.text))
        return {};
    c.text = QStringLiteral(" Where ( ") + c.text + QStringLiteral(" ) ");
    return c;
}

QString XueXi_OrderBy(const QString& mode)
{
    struct Order { const char* word; const char* digit; const char* columns; };
    // Row 3 puts the fewest right answers first and, among equals, the most attempts: 0 of 5 comes
    // before 0 of 2.
    static const Order orders[] = {
        {"----", "0", ""},
        {"顺序", "1", "试卷号, 排序, 发表号"},
        {"题型", "2", "性质, 排序"},
        {"难点", "3", "答对数, 答题数 Desc, 试卷号 Desc, 排序"},
        {"陌生", "4", "答题数, 答对数"},
        {"用户", "5", "发表号 Asc"},
        {"随机", "6", "随机数 Asc"},
        // The stored engine has no Rnd(); random() orders arbitrarily as intended.
        {"任意", "7", "random()"},
    };
    // The mode is only compared, and the columns come from the table, so no caller's text reaches
    // the SQL.
    for (const Order& o : orders) {
        if (mode == QString::fromUtf8(o.word) || mode == QLatin1String(o.digit)) {
            const QString cols = QString::fromUtf8(o.columns);
            return cols.isEmpty() ? QString() : QStringLiteral(" Order by ") + cols + QStringLiteral(" ");
        }
    }
    return {};
}

QString studyColumnList()
{
    return QStringLiteral(" 用户号,表情号,信誉度,位置,阶段,类别,性质,难度,排序,发表号,试卷号,问题,选A,选B,选C,选D,"
                          "选E,图片,答案,解答,图片2,虚拟金,答对数,答题数,得分数,下载数 ");
}

} // namespace vx
