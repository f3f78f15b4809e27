#pragma once
// The question picture and media viewer. A host places it (normally by the layout
// block), sets its normal and enlarged sizes in pixels, assigns ZolPicFile each time
// the content changes and moves the viewer on SizeChanged according to Gfd
// (below 2: the layout place; 2 or more: the enlarged place).
//
// The viewer shows the file in a child chosen by its type:
//   JPG BMP ICO CUR                  -> image1()   (stretched; JPG/BMP can be magnified)
//   GIF                              -> aniGif1()  (animated)
//   SWF PNG TIF WAV MP3 AVI MPG MOV  -> flash1()   (pictures, sound and video; SWF: notice)
//   anything else, missing, unreadable -> label1() "无图片"
// The file is read afresh on every assignment, so a temporary file rewritten under
// the same name shows its new content, and a failed read never leaves the previous
// question's picture on screen.
#include "display/MekPicGifRead.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <vector>

class QLabel;
class QMovie;
class QToolButton;

namespace vx {

class MekPicGifFlash;

class MekPicGif : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(QColor ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(QFont Font READ Font WRITE setLabelFont)
    Q_PROPERTY(int BackStyle READ BackStyle WRITE setBackStyle)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(int GcmdTop READ GcmdTop WRITE setGcmdTop)
    Q_PROPERTY(int GcmdTop9 READ GcmdTop9 WRITE setGcmdTop9)
    Q_PROPERTY(int GcmdLeft READ GcmdLeft WRITE setGcmdLeft)
    Q_PROPERTY(int GcmdLeft9 READ GcmdLeft9 WRITE setGcmdLeft9)
    Q_PROPERTY(int ZolHeight READ ZolHeight WRITE setZolHeight)
    Q_PROPERTY(int ZolHeight9 READ ZolHeight9 WRITE setZolHeight9)
    Q_PROPERTY(int ZolWidth READ ZolWidth WRITE setZolWidth)
    Q_PROPERTY(int ZolWidth9 READ ZolWidth9 WRITE setZolWidth9)
    Q_PROPERTY(QString ZolPicFile READ ZolPicFile WRITE setZolPicFile)
    Q_PROPERTY(bool ZolBianDa READ ZolBianDa WRITE setZolBianDa)
    Q_PROPERTY(bool ZolFangDa READ ZolFangDa WRITE setZolFangDa)
    Q_PROPERTY(int ZolZorder READ ZolZorder WRITE setZolZorder)
    Q_PROPERTY(int Gfd READ Gfd) // the host never writes the size state

public:
    explicit MekPicGif(QWidget* parent = nullptr);
    ~MekPicGif() override;

    // Appearance. Enabled is QWidget's own isEnabled()/setEnabled().
    QColor BackColor() const;
    void setBackColor(const QColor& c);
    QColor ForeColor() const;            // text colour of the "无图片" label
    void setForeColor(const QColor& c);
    QFont Font() const;                  // font of the "无图片" label
    void setLabelFont(const QFont& f);
    int BackStyle() const { return m_backStyle; }   // 0 transparent, 1 opaque
    void setBackStyle(int style);
    int BorderStyle() const { return m_borderStyle; } // 0 none, 1 fixed single
    void setBorderStyle(int style);
    void Refresh();

    // Size steps; both return true and raise SizeChanged at least once.
    bool ZolBegin();   // normal size, Gfd 1
    bool ZolBigPic();  // enlarged size, Gfd 2

    // Button offsets in pixels (-1160..1160 top, -1200..1200 left; out-of-range values
    // store the nearest bound). Left is measured from the viewer's right edge.
    int GcmdTop() const { return m_gcmdTop; }
    void setGcmdTop(int px);
    int GcmdTop9() const { return m_gcmdTop9; }
    void setGcmdTop9(int px);
    int GcmdLeft() const { return m_gcmdLeft; }
    void setGcmdLeft(int px);
    int GcmdLeft9() const { return m_gcmdLeft9; }
    void setGcmdLeft9(int px);

    // Normal and enlarged sizes in pixels (heights 0..1200, widths 0..1584). Setting a
    // normal value resizes the viewer at once, whatever the state; the enlarged values
    // are only stored.
    int ZolHeight() const { return m_zolHeight; }
    void setZolHeight(int px);
    int ZolHeight9() const { return m_zolHeight9; }
    void setZolHeight9(int px);
    int ZolWidth() const { return m_zolWidth; }
    void setZolWidth(int px);
    int ZolWidth9() const { return m_zolWidth9; }
    void setZolWidth9(int px);

    // Path of the file to show, kept exactly as assigned; every assignment shows it.
    QString ZolPicFile() const { return m_zolPicFile; }
    void setZolPicFile(const QString& path);

    bool ZolBianDa() const { return m_zolBianDa; } // the zoom buttons may show
    void setZolBianDa(bool on);
    bool ZolFangDa() const { return m_zolFangDa; } // JPG/BMP may be magnified
    void setZolFangDa(bool on) { m_zolFangDa = on; m_changed.insert(QStringLiteral("ZolFangDa")); }
    int ZolZorder() const { return m_zolZorder; }
    void setZolZorder(int v) { m_zolZorder = static_cast<qint16>(v); m_changed.insert(QStringLiteral("ZolZorder")); }

    // Size state: 0 not yet sized, 1 normal, 2 enlarged, 3 magnified, 4 magnified and kept.
    int Gfd() const { return m_gfd; }

    // File type: the upper-case three-letter extension of an existing, ordinary,
    // non-hidden file (blanks around the path ignored), else "".
    static QString WenJian_LeiXing(const QString& path);

    // Stored properties under their stored names ("ZolHeight", "Gfd", ...): read values
    // are taken as they are, without ranges and without resizing or showing the file;
    // write gives the values that differ from their defaults.
    void ReadProperties(const QVariantMap& stored);
    QVariantMap WriteProperties() const;
    // Names of the properties set since the viewer was made (for the host's saving).
    QSet<QString> changedProperties() const { return m_changed; }

    // The children, for hosts that style them and for tests.
    QLabel* image1() const { return m_image1; }
    QLabel* aniGif1() const { return m_aniGif1; }
    MekPicGifFlash* flash1() const; // nullptr while there is none
    QLabel* label1() const { return m_label1; }
    QToolButton* command1() const { return m_command1; }
    QToolButton* command2() const { return m_command2; }
    // Place and size of image1() in twips (the magnified picture lies partly outside).
    QRect image1Twips() const { return m_image1Tw; }

signals:
    void SizeChanged();
    // Input on the viewer's own surface (not on its children). Buttons and shift state
    // as bit sets (1 left/shift, 2 right/ctrl, 4 middle/alt); X and Y in twips.
    void Click();
    void DblClick();
    void KeyDown(int keyCode, int shift);
    void KeyPress(int charCode);
    void KeyUp(int keyCode, int shift);
    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    void onCommand1();
    void onCommand2();
    void handleResize();          // refit the children, place buttons, SizeChanged
    void setViewerWidth(int px);  // each change runs the resize handling
    void setViewerHeight(int px);
    void placeButtons();          // BuZhi_AnNiu
    void magnify();
    void plainEnlarge();
    bool sizesDiffer() const;
    bool magnifiable(const QString& type) const;
    void setImage1Twips(const QRect& tw);
    void setImage1Hand(bool hand);
    void panPicture();            // YiDong_TuPian

    void showFile(const QString& path); // XianShi_WenJian
    bool showPicture(const QString& path);
    bool showGif(const QString& path);
    bool showFlash(const QString& path);
    void showNoFile();
    void stopGif();
    void unloadGif();
    void remakeFlash(const QString& movie); // ChongZai_Flash
    void hideFlash();

    struct StoredShort {
        const char* name;
        qint16 MekPicGif::*field;
        int def;
    };
    static const std::vector<StoredShort>& storedShorts();

    void emitMouse(void (MekPicGif::*sig)(int, int, float, float), QMouseEvent* e);

    QLabel* m_image1 = nullptr;
    QLabel* m_aniGif1 = nullptr;
    QPointer<MekPicGifFlash> m_flash1;
    QLabel* m_label1 = nullptr;
    QToolButton* m_command1 = nullptr;
    QToolButton* m_command2 = nullptr;
    QMovie* m_movie = nullptr;
    PictureFileReader m_pictureReader; // for image1()

    QRect m_image1Tw;
    QSize m_handledSize{-1, -1};
    bool m_surfacePressed = false;

    qint16 m_pressY = 0, m_pressX = 0, m_releaseY = 0, m_releaseX = 0;
    qint16 m_gfd = 0;
    qint16 m_gcmdTop = 3, m_gcmdTop9 = 3, m_gcmdLeft = 33, m_gcmdLeft9 = 33;
    qint16 m_zolHeight = 210, m_zolHeight9 = 738, m_zolWidth = 280, m_zolWidth9 = 1020;
    QString m_zolPicFile;
    // The file the viewer shows now; a showing re-reads only a file not shown yet
    // (stored properties, or a file set before), not one set a moment ago.
    QString m_shownFile;
    bool m_fileShown = false;
    bool m_zolBianDa = true;
    bool m_zolFangDa = true;
    qint16 m_zolZorder = 0;
    int m_backStyle = 1;
    int m_borderStyle = 0;
    QSet<QString> m_changed;
};

} // namespace vx
