/*
 * Loads the media plugin on first use, keeps its factory function or its error text, and makes
 * playback objects through it.
 */
#include "display/MediaPlayback.h"

#include "platform/ProgramModule.h"

namespace vx {
namespace {

using MakePlayback = MediaPlayback* (*)();

struct Plugin {
    MakePlayback make = nullptr;
    QString error;
};

Plugin loadPlugin()
{
    const ModuleEntry entry =
        resolveProgramModule(QStringLiteral("libvx_media.so"), VX_MEDIA_PLUGIN_BUILT, "vx_makeMediaPlayback");
    return {reinterpret_cast<MakePlayback>(entry.function), entry.error};
}

const Plugin& plugin()
{
    // The result is kept either way: after a failed load, later calls do not try again.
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
