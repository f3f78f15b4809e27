#include "core/MekUser.h"

#include "core/AppState.h"
#include "core/CurrentPaper.h"
#include "core/MekLieBiao5ID.h"
#include "core/MekMain.h"
#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"

#include <optional>

namespace vx {
namespace {

// A byte column (level, background colour): a stored value outside 0..255 does not
// fit the field and fails the load.
std::optional<quint8> byteOr(const QVariant& v, quint8 fallback)
{
    if (v.isNull())
        return fallback;
    const qint64 n = db::intOr(v, -1);
    if (n < 0 || n > 255)
        return std::nullopt;
    return static_cast<quint8>(n);
}

QString starredText(const QVariant& v)
{
    const QString s = v.isNull() ? QString() : v.toString();
    return db::sortsAfterBlank(s) ? s : QString();
}

// Fills u from the row; false when a value does not fit its field.
bool readUserRow(const QSqlRecord& row, UserInfo& u)
{
    auto col = [&](const char* name) { return db::field(row, QString::fromUtf8(name)); };
    u.用户号 = db::textOr(col("用户号"), kStandaloneUser);
    u.密码 = db::textOr(col("密码"));
    const auto level = byteOr(col("信誉度"), 1);
    if (!level)
        return false;
    u.信誉度 = (*level > 6 && !app().YuanChengDengLu) ? 6 : *level;
    u.位关联 = db::textOr(col("位关联"));
    u.位置 = db::textOr(col("位置"));
    u.阶段 = db::textOr(col("阶段"));
    u.类别 = db::textOr(col("类别"));
    u.性质 = db::textOr(col("性质"));
    u.难度 = db::textOr(col("难度"));
    // A number that is not one, or past the field's range, fails the load like the
    // settings row does: the previous user stays in effect.
    const auto order = db::strictInt32(col("排序"), 99);
    const auto testSize = db::strictInt32(col("考题数"), 100);
    const auto testMinutes = db::strictInt32(col("考试分钟"), 90);
    const auto usedMinutes = db::strictInt32(col("已用分钟"), 0);
    const auto scoreOption = db::strictReal32(col("得分选项"), 0.5f);
    if (!order || !testSize || !testMinutes || !usedMinutes || !scoreOption)
        return false;
    u.排序 = *order;
    u.考题数 = *testSize < 5 ? 100 : *testSize;
    u.考试分钟 = *testMinutes < 5 ? 90 : *testMinutes;
    u.已用分钟 = *usedMinutes;
    u.试卷号 = starredText(col("试卷号"));
    u.总题号 = starredText(col("总题号"));
    u.考题号 = starredText(col("考题号"));
    const auto colour = byteOr(col("背景色"), 1);
    if (!colour)
        return false;
    u.背景色 = *colour;
    u.得分选项 = *scoreOption;
    return true;
}

void loadCurrentPaperOf(const UserInfo& u, bool* readFailed)
{
    if (db::sortsAfterBlank(u.试卷号))
        DuRu_DangQianShiJuan(u.试卷号, readFailed);
    else
        ChuShiHua_DangQianShiJuan();
}

} // namespace

bool isServerAccount(const QString& userId) { return app().YuanChengDengLu || userId != kStandaloneUser; }

bool DuQuBenDiUser(const QString& userId, bool* readFailed)
{
    bool failed = false;
    const auto row =
        db::firstRow(app().CnnLocal, QStringLiteral("Select * From 用户表 Where ( 用户号 = ? )"), {userId}, &failed);
    if (!row) {
        if (failed) {
            if (readFailed)
                *readFailed = true;
            return false;
        }
        ChuShiHua_YongHu();
        loadCurrentPaperOf(app().MyUserInfo, readFailed);
        return false;
    }
    UserInfo u = app().MyUserInfo;
    if (!readUserRow(*row, u))
        return false;
    u.WeiZhiMing = MingCheng_WeiZhi(u.位置);
    u.JieDuanMing = MingCheng_JieDuan(u.阶段);
    u.LeiBieMing = MingCheng_LeiBie(u.类别);
    u.XingZhiMing = MingCheng_XingZhi(u.性质);
    u.NanDuMing = MingCheng_NanDu(u.难度);
    app().MyUserInfo = u;
    loadCurrentPaperOf(u, readFailed);
    return true;
}

bool XieRuBenDiUser(const QString& userId)
{
    const UserInfo& u = app().MyUserInfo;
    const QString storedPassword = isServerAccount(userId) ? QStringLiteral("") : u.密码;
    // Only the four account columns: a new row keeps the table's defaults for the rest. The
    // two kind counts are Null as the table now declares them, also in files made before,
    // whose table gave them 0 (the test settings read Null as 80 and 20).
    return db::changedRows(app().CnnLocal,
                           QStringLiteral("Insert Into 用户表 (用户号, 密码, 信誉度, 位关联, 单选题数, 多选题数) "
                                          "Values (?, ?, ?, ?, Null, Null) "
                                          "On Conflict (用户号) Do Update Set 密码 = excluded.密码, "
                                          "信誉度 = excluded.信誉度, 位关联 = excluded.位关联"),
                           {userId, storedPassword, int(u.信誉度), u.位关联})
        .has_value();
}

void SheZhiDangQianUser()
{
    UserInfo& u = app().MyUserInfo;
    const RemoteUserInfo& r = app().YcUserInfo;
    u.用户号 = r.用户号;
    u.密码.clear(); // a server account's password is checked by the server only, never kept
    u.信誉度 = r.信誉度;
    u.位关联 = r.位关联;
}

} // namespace vx
