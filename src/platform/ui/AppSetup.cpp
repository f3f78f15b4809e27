#include "platform/ui/AppSetup.h"

#include "AppSettings.h"

#include <QApplication>
#include <QFont>

namespace vx::ui {

void prepareEnvironment()
{
    // The GStreamer media backend of Qt 6.4 crashes in QMediaPlayer.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

void setUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("Vexa100"));
    QApplication::setApplicationVersion(QString::fromLatin1(settings::kProgramVersion));
    // The windows name the Chinese fonts of their design. Mapping them straight onto the
    // installed CJK font gives one font engine per size instead of a Latin font plus a
    // per-glyph fallback, which costs a fontconfig search for every family and size.
    const QStringList cjk = {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")};
    for (const char* name : {"宋体", "新宋体", "黑体", "楷体_GB2312", "楷体", "仿宋_GB2312", "隶书", "幼圆", "微软雅黑"})
        QFont::insertSubstitutions(QString::fromUtf8(name), cjk);
}

} // namespace vx::ui
