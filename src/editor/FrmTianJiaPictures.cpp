// The question editor's two pictures: loading a picture file (not built yet: the
// buttons say so) and the viewers' places at their normal and enlarged sizes.
#include "editor/FrmTianJia.h"

#include "core/AreaPlaceholder.h"
#include "display/MekPicGif.h"
#include "display/MekSetWeiZhi.h"
#include "display/QuestionPanel.h"
#include "platform/ui/Geometry.h"

#include <QPushButton>

namespace vx {

void FrmTianJia::comUpLoad(int /*which*/) { showAreaPlaceholder(QStringLiteral("加载图片")); }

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
