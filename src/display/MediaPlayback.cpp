#include "display/MediaPlayback.h"

#include <QCoreApplication>
#include <QLibrary>

namespace vx {
namespace {

using MakePlayback = MediaPlayback* (*)();

struct Plugin {
    MakePlayback make = nullptr;
    QString error;
};

// The plugin beside the program; a test or benchmark executable elsewhere in the build
// tree falls back to the one the build made.
Plugin loadPlugin()
{
    QStringList candidates{QCoreApplication::applicationDirPath() + QStringLiteral("/libvx_media.so")};
#ifdef VX_MEDIA_PLUGIN_BUILT
    candidates << QString::fromUtf8(VX_MEDIA_PLUGIN_BUILT);
#endif
    Plugin plugin;
    for (const QString& path : std::as_const(candidates)) {
        QLibrary library(path);
        if (!library.load()) {
            plugin.error = library.errorString();
            continue;
        }
        plugin.make = reinterpret_cast<MakePlayback>(library.resolve("vx_makeMediaPlayback"));
        if (plugin.make)
            return plugin; // stays loaded for the rest of the run
        plugin.error = library.errorString();
    }
    return plugin;
}

const Plugin& plugin()
{
    static const Plugin loaded = loadPlugin();
    return loaded;
}

} // namespace

std::unique_ptr<MediaPlayback> createMediaPlayback()
{
    return plugin().make ? std::unique_ptr<MediaPlayback>(plugin().make()) : nullptr;
}

QString mediaPluginError() { return plugin().make ? QString() : plugin().error; }

} // namespace vx
