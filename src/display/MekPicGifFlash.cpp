#include "display/MekPicGifFlash.h"

#include "core/ViewerTypes.h"
#include "display/MekPicGifRead.h"
#include "platform/Logging.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFile>
#include <QLabel>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPainter>
#include <QUrl>
#include <QVideoWidget>

namespace vx {

MekPicGifFlash::MekPicGifFlash(QWidget* parent) : QWidget(parent) {}

MekPicGifFlash::~MekPicGifFlash() { stopPlay(); }

QString MekPicGifFlash::swfNotice() { return QStringLiteral("Flash动画（SWF）无法在本系统中播放"); }

void MekPicGifFlash::clear()
{
    stopPlay();
    delete m_notice;
    m_notice = nullptr;
    delete m_video;
    m_video = nullptr;
    delete m_player;
    m_player = nullptr;
    delete m_audio;
    m_audio = nullptr;
    m_picture = QImage();
    m_movie.clear();
    m_kind = Kind::Empty;
    update();
}

bool MekPicGifFlash::setMovie(const QString& path, const QString& type)
{
    clear();
    m_movie = path;
    if (path.isEmpty())
        return true;
    const ViewerKind kind = viewerKindOf(type);
    if (kind == ViewerKind::Whole) {
        m_picture = readPictureFile(path);
        if (m_picture.isNull()) {
            m_movie.clear();
            return false;
        }
        m_kind = Kind::Picture;
        update();
        return true;
    }
    if (kind == ViewerKind::FlashNotice) {
        m_kind = Kind::Notice;
        m_notice = new QLabel(swfNotice(), this);
        m_notice->setAlignment(Qt::AlignCenter);
        m_notice->setWordWrap(true);
        m_notice->setGeometry(rect());
        m_notice->show();
        return true;
    }
    if (kind != ViewerKind::Sound && kind != ViewerKind::Video) {
        m_movie.clear();
        return false;
    }
    // Refuse at once what cannot even be opened; what the engine cannot decode is
    // reported later through failed().
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly)) {
        m_movie.clear();
        return false;
    }
    probe.close();
    m_player = new QMediaPlayer(this);
    // Qt 6.4's ffmpeg engine crashes rendering sound to a machine without an audio
    // device; there the file is still taken, it only plays silent.
    if (!QMediaDevices::defaultAudioOutput().isNull()) {
        m_audio = new QAudioOutput(this);
        m_player->setAudioOutput(m_audio);
    }
    if (kind == ViewerKind::Video) {
        m_kind = Kind::Video;
        m_video = new QVideoWidget(this);
        m_video->setGeometry(rect());
        m_video->show();
        m_player->setVideoOutput(m_video);
    } else {
        m_kind = Kind::Sound;
    }
    // The engine may refuse the file while it is being set (then setMovie fails) or
    // later, while it loads (then failed() tells the viewer).
    m_settingSource = true;
    m_refusedAtOnce = false;
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this, path](QMediaPlayer::Error err, const QString& reason) {
        if (err == QMediaPlayer::NoError)
            return;
        qCWarning(lcMedia).noquote() << "the media engine cannot play" << path << "-" << reason;
        if (m_settingSource)
            m_refusedAtOnce = true;
        else
            emit failed();
    });
    m_player->setSource(QUrl::fromLocalFile(path));
    m_settingSource = false;
    if (m_refusedAtOnce) {
        clear();
        return false;
    }
    return true;
}

void MekPicGifFlash::play()
{
    if (m_player)
        m_player->play();
}

void MekPicGifFlash::stopPlay()
{
    if (m_player)
        m_player->stop();
}

void MekPicGifFlash::paintEvent(QPaintEvent*)
{
    if (m_kind != Kind::Picture)
        return;
    // Shown whole and centred, keeping its proportions, as a movie player shows a frame.
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize fitted = m_picture.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    p.drawImage(target, m_picture);
}

void MekPicGifFlash::resizeEvent(QResizeEvent*)
{
    if (m_notice)
        m_notice->setGeometry(rect());
    if (m_video)
        m_video->setGeometry(rect());
}

} // namespace vx
