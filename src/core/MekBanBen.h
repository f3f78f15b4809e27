#pragma once
// The settings row 版本表 (key 软件ID = "ZolVexa100"), local and remote.
#include <QString>

namespace vx {

inline const QString kSoftwareId = QStringLiteral("ZolVexa100");

int ZengJiaBenJiJiShu();                     // run counter +1; new value, 0 without row, -1 on failure
bool ChuShiHuaBanBenBiao();                  // reset the usage columns
bool DuQuBanBenBiao();                       // whole row into BanBenInfo (only on success)
bool XieRuGeShiChuan(const QString& text);   // 格式串 (row only)
bool XieRuYuanBanShuoMing(const QString& text);
bool XieRuRuanJianXianShi(const QString& title);
bool XiaZai_BanBen();                        // server row -> local row (13 columns)
bool ShangChuan_BanBen();                    // local row -> server row (4 columns)

} // namespace vx
