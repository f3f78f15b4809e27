#include "platform/ui/AppSetup.h"

#include "AppSettings.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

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
    mapDesignFonts();
    loadQtTranslations();
}

void mapDesignFonts()
{
    // Each design font maps straight onto an installed CJK family (one font engine per
    // size, where a Latin font plus a per-glyph CJK fallback would cost a fontconfig
    // search for every family and size). AR PL UMing, a Song face with 宋体's line
    // height and half-width Latin letters, keeps the designs' labels whole; the Hei
    // designs, which only question texts name, take Noto Sans CJK. Both draw every
    // character the program shows and serve each other's missing glyphs. WenQuanYi Micro
    // Hei comes last: it claims ℃, ǎ, Ⅴ and the like but draws them empty.
    const QString song = QStringLiteral("AR PL UMing CN");
    const QString hei = QStringLiteral("Noto Sans CJK SC");
    const QString small = QStringLiteral("WenQuanYi Micro Hei");
    const QStringList songFirst = {song, hei, small};
    const QStringList heiFirst = {hei, song, small};
    for (const char* name : {"宋体", "新宋体", "楷体_GB2312", "楷体", "仿宋_GB2312", "仿宋", "隶书"})
        QFont::insertSubstitutions(QString::fromUtf8(name), songFirst);
    for (const char* name : {"黑体", "幼圆", "微软雅黑"})
        QFont::insertSubstitutions(QString::fromUtf8(name), heiFirst);
}

bool loadQtTranslations()
{
    static QTranslator* installed = nullptr;
    if (installed)
        return true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    installed = translator;
    return true;
}

} // namespace vx::ui
