#pragma once
// Sound and video playback for the picture viewer's media child. The multimedia
// libraries (and the sound and codec libraries they pull in) are linked only into the
// plugin vx_media beside the program, which is loaded when the first sound or video is
// shown: a program start that shows none never maps them.
//
// The interface is plain C++ (no signals), so that the plugin needs no symbol of the
// program.
#include <QString>

#include <functional>
#include <memory>

class QObject;
class QWidget;

namespace vx {

class MediaPlayback {
public:
    virtual ~MediaPlayback() = default;
    // Takes the file. Video is drawn in a child of videoParent; for sound pass nullptr.
    // Every error of the engine calls onError with its text; one while the file is
    // being set makes load return false, a later one (found while the file loads) is
    // the caller's to act on.
    virtual bool load(const QString& path, QWidget* videoParent, std::function<void(const QString&)> onError) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    // The video surface (nullptr for sound), to be kept over its parent's area.
    virtual QWidget* videoWidget() const = 0;
    // The engine's player object, for tests.
    virtual QObject* player() const = 0;
};

// A new playback object from the media plugin, which is loaded on the first call;
// nullptr when the plugin cannot be loaded (mediaPluginError() says why).
std::unique_ptr<MediaPlayback> createMediaPlayback();
QString mediaPluginError();

} // namespace vx
