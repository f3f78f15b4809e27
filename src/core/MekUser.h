#pragma once
// The local 用户表 and the current user.
#include <QString>

namespace vx {
bool DuQuBenDiUser(const QString& userId);
bool XieRuBenDiUser(const QString& userId);
void SheZhiDangQianUser();
} // namespace vx
