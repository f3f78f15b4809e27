// The resets of the remote link state and the derivation of the remote strings.
#include "core/MekSqlKu.h"

#include "AppSettings.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/MekJiaMiStr.h"
#include "platform/db/SqlValues.h"

namespace vx {

// CuoWuXinXi is filled with the connection-failure text before any attempt. SqlNow holds now()
// until ReadUx4SqlVersion overwrites it.
void ResetYcSqlInfo()
{
    AppState& s = app();
    s.KaoShiJiuXu = false;
    s.YuanChengDengLu = false;
    s.SqlNow = now();
    s.CuoWuXinXi = QStringLiteral("无法打开远程数据库！可能网络出现问题或远程服务器忙碌无应答？\r\n\r\n"
                                  "请检查网络线路。如线路连接良好，可稍后再试；如总不能连接，请联系管理员。");
}

void ResetYcUserInfo()
{
    // Assigning a fresh object also resets the fields not named here, so nothing of the previous
    // account remains.
    RemoteUserInfo u;
    u.加入日期 = db::unsetDate();
    u.登录日期 = db::unsetDate();
    app().YcUserInfo = u;
}

void deriveRemoteStrings()
{
    AppState& s = app();
    s.CnnMoRen1 = QString::fromUtf8(settings::kRemoteDefault1);
    s.CnnMoRen2 = QString::fromUtf8(settings::kRemoteDefault2);
    s.CnnSql1 = JiaJieMiStr(s.BanBenInfo.SQL数据库, scramblerKey());
    s.CnnSql2 = JiaJieMiStr(s.BanBenInfo.Sql串地址, scramblerKey());
    // LianJieYcSql may later move CnnSql to CnnSql2; calling this again returns it to the primary.
    s.CnnSql = s.CnnSql1;
}

} // namespace vx
