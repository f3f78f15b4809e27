// The question editor's two pictures: loading a picture file into the question,
// clearing it from its type box or caption, and the viewers' places at their normal
// and enlarged sizes.
#include "editor/FrmTianJia.h"

#include "core/AppState.h"
#include "core/PictureStore.h"
#include "core/Rights.h"
#include "display/MekPicGif.h"
#include "display/MekSetWeiZhi.h"
#include "display/QuestionPanel.h"
#include "editor/EditorPictureFile.h"
#include "platform/db/SqlValues.h"
#include "platform/notify/Notifier.h"
#include "platform/ui/Geometry.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

namespace vx {
namespace {

const QString kNotYours = QStringLiteral("这是别人的试题，你无权修改此记录！");
const QString kNotYoursTitle = QStringLiteral("提示：");

// Per picture: 1 the question picture, 2 the explanation picture.
int typeBoxOf(int which) { return which == 1 ? 15 : 19; }

QString typeMessage(int which)
{
    return which == 1 ? QStringLiteral("文件类型有误，系统仅可上传 .jpg .gif .png .swf 型图型文件！")
                      : QStringLiteral("文件类型有误，系统仅可上传 .gif .jpg .png .swf 型图型文件！");
}

} // namespace

QString FrmTianJia::choosePictureFile()
{
    if (m_pictureDialog)
        return m_pictureDialog(editor::kPictureDialogTitle, editor::kPictureDialogFilter);
    QFileDialog dlg(this, editor::kPictureDialogTitle, QDir::homePath(), editor::kPictureDialogFilter);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setDefaultSuffix(QStringLiteral("gif"));
    return dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty() ? dlg.selectedFiles().constFirst() : QString();
}

void FrmTianJia::comUpLoad(int which)
{
    const QString id = field(5);
    if (QString::compare(id, QStringLiteral("0")) < 0) {
        msgBox(QStringLiteral("试题的发表ID号不能为空！请修改ID号！"));
        return;
    }
    if (!YouQuanXiuGai(field(0))) {
        msgBox(kNotYours, kNotYoursTitle);
        return;
    }
    const QString file = choosePictureFile();
    if (editor::noFileChosen(file))
        return;
    if (QFileInfo(file).size() > editor::kMaxUploadBytes) {
        msgBox(QStringLiteral("图片文件不要大于500K，宽高比最好4:3附近，宽度像素最好在1600点以下。"),
               QStringLiteral("图片说明"));
        return;
    }
    const QString type = editor::pictureFileType(file);
    if (!editor::isUploadType(type)) {
        msgBox(typeMessage(which));
        return;
    }

    // The type and the bytes are stored together or not at all: the bytes the row holds
    // now come back when the question cannot be saved with the new type.
    const std::optional<QVariant> before = m_records.pictureBytes(id, which);
    const bool stored = before && (which == 1 ? BaoCunTuPian(id, file, 1) : BaoCunTuPianLiu(id, file, 2));
    if (!stored) {
        msgBox(QStringLiteral("无法将当前图片文件存入数据库！或你取消了存储操作？"));
        return;
    }
    const int box = typeBoxOf(which);
    const QString oldType = field(box);
    const bool oldTypeChanged = m_changedBound.contains(box);
    m_txt[static_cast<std::size_t>(box)]->setText(type);
    m_changedBound.insert(box); // written even when the type stays: it names the new bytes
    if (!cmdUpdate()) {
        m_records.restorePictureBytes(id, which, *before);
        m_txt[static_cast<std::size_t>(box)]->setText(oldType);
        if (!oldTypeChanged)
            m_changedBound.remove(box);
        showPicture(which);
        return;
    }

    const QString temp = LinShiTuPianWenJian(which == 1 ? app().LinShiTu1 : app().LinShiTu2, type);
    DuChuTuPian(id, temp, which);
    MekPicGif* viewer = m_panel->picture(which - 1);
    viewer->ZolBegin();
    viewer->show();
    viewer->setZolPicFile(temp);
}

void FrmTianJia::txtFieldsClick(int index)
{
    if (index == 15)
        lblLabelsClick(15);
    else if (index == 19)
        lblLabelsClick(22);
}

void FrmTianJia::lblLabelsClick(int index)
{
    if (!YouQuanXiuGai(field(0))) {
        msgBox(kNotYours, kNotYoursTitle);
        return;
    }
    if (index != 15 && index != 22)
        return;
    const int which = index == 15 ? 1 : 2;
    const int box = typeBoxOf(which);
    if (!db::sortsAfterBlank(field(box)))
        return;
    if (!msgYesNo(QStringLiteral("确实要清空数据库中的当前图片吗？ \r\n\r\n  是 -- 清空图片；否 -- 不清空！")))
        return;
    const QString oldType = field(box);
    const bool oldTypeChanged = m_changedBound.contains(box);
    m_txt[static_cast<std::size_t>(box)]->setText(QString());
    m_changedBound.insert(box);
    // The bytes go only once the row says it has no picture.
    if (!cmdUpdate()) {
        m_txt[static_cast<std::size_t>(box)]->setText(oldType);
        if (!oldTypeChanged)
            m_changedBound.remove(box);
        return;
    }
    QingChuTuPian(field(5), which);
    m_panel->picture(which - 1)->hide();
}

namespace {

// A viewer below size state 2 stands at its normal place, else at its enlarged one.
void placeViewer(MekPicGif* viewer, QPoint normalTwips, QPoint enlargedTwips)
{
    viewer->raise();
    const QPoint at = viewer->Gfd() < 2 ? normalTwips : enlargedTwips;
    viewer->move(ui::twipsToPixels(at.x()), ui::twipsToPixels(at.y()));
}

} // namespace

void FrmTianJia::onPicture1SizeChanged()
{
    placeViewer(m_panel->picture(0), {BuJu.Tu1Left, BuJu.Tu1Top}, {0, 0});
    if (!m_cmdNext->isHidden() && m_cmdNext->isEnabled())
        m_cmdNext->setFocus();
}

void FrmTianJia::onPicture2SizeChanged()
{
    placeViewer(m_panel->picture(1), {2400, 840}, {0, 600});
    if (!m_cmdNext->isHidden() && m_cmdNext->isEnabled())
        m_cmdNext->setFocus();
}

} // namespace vx
