/*
 * Switches the program between the default server and a private one by rewriting the connection
 * strings in the shared AppState. A private address is tested before anything is stored, while the
 * default strings are put in place first and tested afterwards. A failed private test also ends on
 * the default server, whichever server was in use before.
 */
#include "remote/ServerChoice.h"

#include "core/AppState.h"
#include "core/MekBanBen.h"
#include "core/MekJiaMiStr.h"
#include "core/MekSqlKu.h"
#include "core/RemoteSession.h"
#include "platform/notify/Notifier.h"
#include <utility>

namespace vx {
namespace {

const QString kOkTitle = QStringLiteral("OK.OK.OK");
const QString kErrorTitle = QStringLiteral("Error!");

// One slot shared by reference: setPrivateServerString replaces its content and
// privateServerString reads it. While it is empty, SiYouFuWuQiChuan builds the string.
PrivateServerString& makerSlot()
{
    static PrivateServerString maker;
    return maker;
}

QString privateServerString(const QString& host)
{
    const QString password = JiaJieMiStr(app().BanBenInfo.新版说明, scramblerKey());
    const PrivateServerString& maker = makerSlot();
    return maker ? maker(host, password) : SiYouFuWuQiChuan(host, password);
}

} // namespace

void HuiFu_MoRenFuWuQi()
{
    AppState& s = app();
    // The login, its session and its level belonged to the server being left.
    endRemoteSession();
    s.CnnSql1 = JiaJieMiStr(s.BanBenInfo.SQL数据库, scramblerKey());
    s.CnnSql2 = JiaJieMiStr(s.BanBenInfo.Sql串地址, scramblerKey());
    s.YuanChengDengLu = false;
    // Lowers a higher level only: 9 becomes 6, while 4 stays 4.
    if (s.MyUserInfo.信誉度 > 6)
        s.MyUserInfo.信誉度 = 6;
    s.CnnSql = s.CnnSql1;
}

bool SheZhi_SiYouFuWuQi(const QString& address)
{
    // An address that cannot be a host never reaches a connection string.
    const QString cnn = privateServerString(address);
    // The empty string is tested first, so no connection is tried for an address that gave none.
    if (!cnn.isEmpty() && CeShiYcSql(cnn)) {
        msgBox(QStringLiteral("专用网络连接正常，专用服务器运行正常，已存储该网址。\r\n\r\n请进行其他网络操作......"), kOkTitle);
        AppState& s = app();
        s.CnnSql1 = cnn;
        s.CnnSql2 = cnn;
        s.CnnSql = cnn;
        s.BanBenInfo.原版说明 = address;
        XieRuYuanBanShuoMing(address); // a failed write keeps the address for this run
        return true;
    }
    msgBox(QStringLiteral("专用网络连接出现异常，无法登陆专用服务器？请修改网络地址！\r\n\r\n"
                          "已经改换为默认服务器，并请重新进行网络登录操作......"),
           kErrorTitle);
    HuiFu_MoRenFuWuQi();
    return false;
}

// On false the default server stays selected; only the test of its connection failed.
bool SheZhi_MoRenFuWuQi()
{
    HuiFu_MoRenFuWuQi();
    if (LianJieYcSql()) {
        msgBox(QStringLiteral("默认网络连接正常，互联网默认服务器运行正常！\r\n\r\n请重新进行网络登录操作......"), kOkTitle);
        return true;
    }
    msgBox(QStringLiteral("默认网络连接出现异常，无法登陆互联网默认服务器？"), kErrorTitle);
    return false;
}

// Hands back the previous maker, so a caller can put it back later; passing an empty one restores
// the built-in string.
PrivateServerString setPrivateServerString(PrivateServerString maker)
{
    return std::exchange(makerSlot(), std::move(maker));
}

} // namespace vx
