#include "platform/ui/AppSetup.h"

#include "AppSettings.h"

#include <QApplication>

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
}

} // namespace vx::ui
