// The media plugin: MediaPlayback on QtMultimedia (QMediaPlayer with the ffmpeg
// backend, QAudioOutput, QVideoWidget). Built as a module beside the program and
// loaded on first use; see display/MediaPlayback.h.
#include "display/MediaPlayback.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPointer>
#include <QUrl>
#include <QVideoWidget>

namespace {

class QtMediaPlayback final : public vx::MediaPlayback {
public:
    ~QtMediaPlayback() override
    {
        stop();
        delete m_video;
        delete m_player;
        delete m_audio;
    }

    bool load(const QString& path, QWidget* videoParent, std::function<void(const QString&)> onError) override
    {
        m_player = new QMediaPlayer;
        // Qt 6.4's ffmpeg engine crashes rendering sound to a machine without an audio
        // device; there the file is still taken, it only plays silent.
        if (!QMediaDevices::defaultAudioOutput().isNull()) {
            m_audio = new QAudioOutput;
            m_player->setAudioOutput(m_audio);
        }
        if (videoParent) {
            m_video = new QVideoWidget(videoParent);
            m_video->setGeometry(videoParent->rect());
            m_video->show();
            m_player->setVideoOutput(m_video.data());
        }
        // The engine may refuse the file while it is being set (then load fails) or
        // later, while it loads.
        QObject::connect(m_player, &QMediaPlayer::errorOccurred, m_player,
                         [this, onError](QMediaPlayer::Error err, const QString& reason) {
                             if (err == QMediaPlayer::NoError)
                                 return;
                             if (m_settingSource)
                                 m_refusedAtOnce = true;
                             if (onError)
                                 onError(reason);
                         });
        m_settingSource = true;
        m_refusedAtOnce = false;
        m_player->setSource(QUrl::fromLocalFile(path));
        m_settingSource = false;
        return !m_refusedAtOnce;
    }

    void play() override
    {
        if (m_player)
            m_player->play();
    }

    void stop() override
    {
        if (m_player)
            m_player->stop();
    }

    QWidget* videoWidget() const override { return m_video.data(); }
    QObject* player() const override { return m_player; }

private:
    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_audio = nullptr;
    QPointer<QVideoWidget> m_video; // owned by its parent too: whichever goes first
    bool m_settingSource = false;
    bool m_refusedAtOnce = false;
};

} // namespace

extern "C" Q_DECL_EXPORT vx::MediaPlayback* vx_makeMediaPlayback()
{
    return new QtMediaPlayback;
}
