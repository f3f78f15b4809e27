#pragma once
// The viewer's media child, which takes the place the movie player control had:
// it shows PNG and TIF pictures, plays sound (WAV, MP3) and video (AVI, MPG, MOV)
// through the media plugin (display/MediaPlayback.h, loaded with the first sound or
// video), and for SWF movies, which cannot play here, shows a notice. The viewer makes
// it anew for every sound or video and after one; otherwise one child takes file after
// file.
#include "display/MekPicGifRead.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <memory>

class QLabel;

namespace vx {

class MediaPlayback;

class MekPicGifFlash : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Empty, Picture, Notice, Sound, Video };

    explicit MekPicGifFlash(QWidget* parent = nullptr);
    ~MekPicGifFlash() override;

    // Takes the file to show or play ("" for none) by its type (upper-case
    // extension). Returns false when the file cannot be read; the child is then empty.
    bool setMovie(const QString& path, const QString& type);
    QString movie() const { return m_movie; }
    void play();      // starts sound and video
    void stopPlay();  // stops them
    Kind kind() const { return m_kind; }
    const QImage& picture() const { return m_picture; }
    QObject* player() const; // the media engine's player while sound or video is taken

    static QString swfNotice();

signals:
    // The media engine could not play the file (found out while it loads).
    void failed();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void clear();

    QString m_movie;
    Kind m_kind = Kind::Empty;
    QImage m_picture;
    PictureFileReader m_pictureReader;
    QLabel* m_notice = nullptr;
    std::unique_ptr<MediaPlayback> m_media;
    bool m_loading = false; // an engine error now refuses the file at once
};

} // namespace vx
