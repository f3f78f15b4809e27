/*
 * Shows or plays one file at a time inside the viewer: a picture it paints itself, a text notice,
 * or sound and video handed to a media engine. setMovie empties the child through clear, then
 * chooses the branch from the viewer kind of the given type. m_kind records the outcome, and
 * paintEvent draws only when it is Picture. setMovie does not call play, so the owner does that
 * after a successful return. A refused file leaves the kind Empty and the path blank.
 */
#include "display/MekPicGifFlash.h"

#include "core/ViewerTypes.h"
#include "display/MediaPlayback.h"
#include "display/MekPicGifRead.h"
#include "platform/Logging.h"

#include <QFile>
#include <QLabel>
#include <QPainter>

namespace vx {

MekPicGifFlash::MekPicGifFlash(QWidget* parent) : QWidget(parent) {}

// Defined here because the header only forward-declares MediaPlayback, which the unique_ptr member
// must see complete to destroy it.
MekPicGifFlash::~MekPicGifFlash() { stopPlay(); }

QString MekPicGifFlash::swfNotice() { return QStringLiteral("Flash动画（SWF）无法在本系统中播放"); }

void MekPicGifFlash::clear()
{
    stopPlay();
    delete m_notice;
    // resizeEvent tests this pointer, so it must not keep pointing at the deleted label.
    m_notice = nullptr;
    m_media.reset();
    // m_pictureReader is left alone on purpose: its remembered bytes let the same picture be set
    // again without another decode.
    m_picture = QImage();
    m_movie.clear();
    m_kind = Kind::Empty;
    update();
}

bool MekPicGifFlash::setMovie(const QString& path, const QString& type)
{
    // Must come before the path is stored, since clear blanks m_movie. With an empty path nothing
    // more happens, and the emptied child counts as success.
    clear();
    m_movie = path;
    if (path.isEmpty())
        return true;
    const ViewerKind kind = viewerKindOf(type);
    if (kind == ViewerKind::Whole) {
        m_picture = m_pictureReader.read(path);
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
        // The notice may be made after the last resize, so it gets its size here instead of
        // waiting for resizeEvent.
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
    m_media = createMediaPlayback();
    if (!m_media) {
        qCWarning(lcMedia).noquote() << "no media plugin:" << mediaPluginError();
        m_movie.clear();
        return false;
    }
    m_kind = kind == ViewerKind::Video ? Kind::Video : Kind::Sound;
    // The engine may refuse the file while it is being set (then setMovie fails) or
    // later, while it loads (then failed() tells the viewer).
    m_loading = true;
    // Only video gets this widget to show its output in; sound passes null. The callback copies
    // path because it can run long after setMovie has returned. While m_loading is set it only
    // logs, as the false result already reports the refusal and failed() would report it twice.
    const bool taken = m_media->load(path, m_kind == Kind::Video ? this : nullptr, [this, path](const QString& reason) {
        qCWarning(lcMedia).noquote() << "the media engine cannot play" << path << "-" << reason;
        if (!m_loading)
            emit failed();
    });
    m_loading = false;
    if (!taken) {
        // A full clear is needed here, unlike in the earlier refusals, because m_kind and m_media
        // are already set.
        clear();
        return false;
    }
    return true;
}

void MekPicGifFlash::play()
{
    if (m_media)
        m_media->play();
}

void MekPicGifFlash::stopPlay()
{
    if (m_media)
        m_media->stop();
}

QObject* MekPicGifFlash::player() const { return m_media ? m_media->player() : nullptr; }

void MekPicGifFlash::paintEvent(QPaintEvent*)
{
    if (m_kind != Kind::Picture)
        return;
    // Shown whole and centred, keeping its proportions, as a movie player shows a frame.
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Scales up as well as down. A 400x300 picture in a 200x200 child becomes 200x150, and the
    // target starts at (0, 25).
    const QSize fitted = m_picture.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    p.drawImage(target, m_picture);
}

// No layout manages the notice or the video widget, so both are stretched to the child by hand.
// Sound may have no video widget, hence the null test.
void MekPicGifFlash::resizeEvent(QResizeEvent*)
{
    if (m_notice)
        m_notice->setGeometry(rect());
    if (QWidget* video = m_media ? m_media->videoWidget() : nullptr)
        video->setGeometry(rect());
}

} // namespace vx
