// Placeholder bodies until the records services land.
#include "core/AnswerCounters.h"
#include "core/CurrentPaper.h"
#include "core/HandOver.h"
#include "core/MekUser.h"
#include "core/PaperCounts.h"
#include "core/PictureStore.h"
#include "core/RecordIds.h"
#include "core/Renumbering.h"
#include "core/Rights.h"
#include "core/WebAddress.h"

namespace vx {
void DaKai_WangZhi(const QString&) {}
// Drops the opener it is given and hands back an empty one, so setting one has no effect on
// DaKai_WangZhi, which ignores its address.
UrlOpener setUrlOpener(UrlOpener) { return {}; }
// The one body here that looks at its argument: an ID that differs from kStandaloneUser in any
// way, even in case or by a trailing blank, counts as a server account.
bool isServerAccount(const QString& userId) { return userId != kStandaloneUser; }
bool YouQuanXiuGai(const QVariant&) { return false; }
QString ShiJuan_YongHuHao(const QString&) { return {}; }
// A fixed but valid date rather than a null QDateTime, so that comparing or formatting the result
// still works.
QDateTime ShiJuan_ShenHeRiQi(const QString&) { return QDateTime(QDate(2000, 1, 1), QTime(0, 0)); }
bool XiuGai_MiMa(const QString&, const QString&) { return false; }
bool DuRu_DangQianShiJuan(const QString&) { return false; }
bool SheZhi_DangQianShiJuan(const QString&, const QString&, const QString&, const QString&) { return false; }
int DuRu_ShiJuanLieBiao() { return 0; }
bool GengXin_YiYongFenZhong(qint32) { return false; }
bool TongJi_TiShu(const QString&) { return false; }
bool TongJi_QuanBuShiJuan() { return false; }
// -1 is the failure value, kept apart from 0, which would say that the user owns no papers.
int YongHu_ShiJuanShu(const QString&) { return -1; }
int YongHu_ShiTiShu(const QString&) { return -1; }
bool ZengJia_DaTiShu(const QString&, const QString&, const QString&, const QString&, bool) { return false; }
bool JiaRu_NanDian(const QString&) { return false; }
bool QingLing_DaTiShu(const QString&, const QString&, const QVariantList&) { return false; }
bool GuiShu_ShiJuan_YongHu(const QString&) { return false; }
int GuiShu_ShiJuan_BianHao(const QString&) { return -1; }
bool GuiShu_ShiTi_YongHu(const QString&) { return false; }
int GuiShu_ShiTi_ShiJuanHao(const QString&) { return -1; }
int GuiShu_ShiTi_FaBiaoHao(const QString&) { return -1; }
GuiShuJieGuo GuiShu_QuanBu(const QString&) { return {}; }
int ChongPai_XuHao(const QString&) { return -1; }
QString DuQu_GeYan(qint16) { return {}; }
// "Z" stands for whatever has no digit of its own, so the result is still exactly one character
// long.
QString ShuZiZiFu(const QString&) { return QStringLiteral("Z"); }
// Empty means that no ID could be made; test for it before storing a record under the result.
QString XinBianHao_ShiJuan(const QString&) { return {}; }
QString XinBianHao_ShiTi(const QString&, const QString&) { return {}; }
QString XinBianHao(const QString&) { return {}; }
IdClock setIdClock(IdClock) { return {}; }
bool DuQuTuPianShuZu(const QString&, QByteArray&) { return false; }
bool DuQuTuPianLiu(const QString&, QBuffer&) { return false; }
bool QingChuTuPian(const QString&, int) { return false; }
bool BaoCunTuPian(const QString&, const QString&, int) { return false; }
bool BaoCunTuPianLiu(const QString&, const QString&, int) { return false; }
bool DuChuTuPian(const QString&, const QString&, int) { return false; }
// Empty is also the answer for a type the viewer does not show: there is no file to write.
QString LinShiTuPianWenJian(const QString&, const QString&) { return {}; }
} // namespace vx
