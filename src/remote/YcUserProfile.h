#pragma once
// The server profile of one account (用户表 on the server) as the profile window shows
// it: every value as the text of its box. Reading and saving go through the server
// functions YcUser_DuQu and YcUser_BaoCun, which check the caller themselves; the
// password is never read, only set by an administrator.
#include "core/AppState.h"

#include <QString>

namespace vx {

// The profile's administrator: "Zol" or "Mek" exactly, above level 8.
bool IsBuiltInAdmin(const UserInfo& user);

// The boxes of the profile, one per column. 性别 is the sex box ("男" or "女"), 远程否
// the raw box ("-1" fixed, "0" not), dates "yyyy/M/d" as shown; 密码 is only what an
// administrator typed (empty: the password stays).
struct ProfileTexts {
    QString 用户号, 密码, 信誉度, 位关联, 位置, 阶段, 类别, 排序, 身份, 远程否, 资金数, 虚拟金, 积分数, 下载数,
        上传数, 姓名, 性别, 身份证, QQ号, 邮件, 电话, 邮编, 地址, 开户行, 账号, 说明, 加入日期, 修改日期;
};

// Normalises the boxes before a save: every text trimmed of blanks; the two dates read
// and written "yyyy-MM-dd"; 排序, 下载数 and 上传数 their leading number rounded half to
// even; 资金数, 虚拟金 and 积分数 their leading number. False (the texts partly changed)
// when a date cannot be read (an empty 修改日期 included; an empty 加入日期 is an account
// not yet logged in and stays empty) or a whole number leaves 32 bits.
bool CheckUserFields(ProfileTexts& t);

enum class ProfileRead { Row, NoRow, Failed };
// Reads the row of userId for the account of this run's session into t. NoRow also
// when the server refuses the caller.
ProfileRead YcUser_DuQu(const QString& userId, ProfileTexts& t);

enum class ProfileSave { Saved, NoRow, TooLong, Failed };
// Saves the checked boxes (after CheckUserFields) to the row of t.用户号; the server
// writes what the caller may change. TooLong when the server refused a text longer than
// its column takes (nothing written). Failed with a description in error, also for a
// level outside 0 to 255.
ProfileSave YcUser_BaoCun(const ProfileTexts& t, QString& error);

} // namespace vx
