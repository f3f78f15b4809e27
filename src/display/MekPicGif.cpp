/*
 * A viewer widget that shows a picture, an animation or a media file, one at a time, in child
 * widgets that share its area, with a text for the empty state. showFile() picks the child from
 * the file's type, and showNoFile() takes over when that fails. The zoom step m_gfd drives the
 * rest: up to 1 is the normal size, 2 the enlarged one, above 2 a magnified picture that can be
 * dragged. Size changes run through handleResize(), which refits the children, places the two zoom
 * buttons and tells the host, so m_gfd is usually set before resizing.
 */
#include "display/MekPicGif.h"

#include "core/ViewerTypes.h"

#include "display/MekPicGifFlash.h"
#include "display/MekPicGifRead.h"
#include "display/MekPicGifZoom.h"
#include "platform/ui/Geometry.h"

#include <QBuffer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>
#include <QToolButton>

#include <algorithm>

namespace vx {

using ui::kTwipsPerPixel;
using ui::twipsRect;
using ui::twipsToPixels;

namespace {

constexpr int kButtonPx = zoom::kButtonTwips / kTwipsPerPixel;

// A plus or minus sign in a circle on a square, for the two zoom buttons.
QIcon zoomIcon(bool plus)
{
    QPixmap pm(32, 32);
    pm.fill(QColor(240, 240, 240));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(64, 64, 64), 2));
    p.drawRect(0, 0, 31, 31);
    p.drawEllipse(QRectF(4, 4, 24, 24));
    p.setPen(QPen(QColor(64, 64, 64), 3));
    p.drawLine(QPointF(10, 16), QPointF(22, 16));
    if (plus)
        p.drawLine(QPointF(16, 10), QPointF(16, 22));
    return QIcon(pm);
}

qint16 clamp16(int v, int lo, int hi) { return static_cast<qint16>(std::clamp(v, lo, hi)); }

int buttonBits(Qt::MouseButtons b)
{
    // The bits add up, so left and right together give 3.
    return ((b & Qt::LeftButton) ? 1 : 0) | ((b & Qt::RightButton) ? 2 : 0) | ((b & Qt::MiddleButton) ? 4 : 0);
}

int shiftBits(Qt::KeyboardModifiers m)
{
    return ((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) | ((m & Qt::AltModifier) ? 4 : 0);
}

// Key codes as hosts of such controls know them (letters, digits and the usual
// editing and movement keys); other keys give 0.
int keyCode(int qtKey)
{
    // Qt's codes for these keys equal the capital letter, digit or space character, so A gives 65
    // with or without Shift.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || qtKey == Qt::Key_Space)
        return qtKey;
    // F1 is 112 and the rest follow in order, so F5 gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

QString noFileText() { return QStringLiteral("无图片"); }

// These are the kinds for which remakeFlash() makes a fresh media child.
bool playsMedia(ViewerKind kind) { return kind == ViewerKind::Sound || kind == ViewerKind::Video; }

} // namespace

MekPicGif::MekPicGif(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);
    setGeometry(twipsRect(0, 0, 7995, 5160));
    m_handledSize = size(); // the design size: the children below are placed for it

    m_image1 = new QLabel(this);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setScaledContents(true);
    m_image1->setCursor(Qt::PointingHandCursor); // until the first size step
    setImage1Twips(QRect(0, 0, 4000, 3000));

    m_aniGif1 = new QLabel(this);
    m_aniGif1->setObjectName(QStringLiteral("AniGIF1"));
    m_aniGif1->setScaledContents(true);
    m_aniGif1->setGeometry(twipsRect(0, 2160, 4005, 3000));

    m_label1 = new QLabel(noFileText(), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setAlignment(Qt::AlignCenter);
    m_label1->setAutoFillBackground(false);
    QPalette lp = m_label1->palette();
    lp.setColor(QPalette::WindowText, QColor(128, 128, 128));
    m_label1->setPalette(lp);
    m_label1->setFont(QFont(QStringLiteral("宋体"), 42));
    m_label1->setGeometry(twipsRect(3960, 1080, 4020, 900));

    m_command1 = new QToolButton(this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command2 = new QToolButton(this);
    m_command2->setObjectName(QStringLiteral("Command2"));
    for (QToolButton* b : {m_command1, m_command2}) {
        b->setIcon(zoomIcon(b == m_command1));
        b->setIconSize(QSize(kButtonPx - 2, kButtonPx - 2));
        b->resize(kButtonPx, kButtonPx);
        b->setCursor(Qt::PointingHandCursor);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(true);
    }
    m_command1->move(twipsToPixels(7440), twipsToPixels(60));
    m_command2->move(twipsToPixels(6960), twipsToPixels(60));
    m_command2->hide();
    connect(m_command1, &QToolButton::clicked, this, &MekPicGif::onCommand1);
    connect(m_command2, &QToolButton::clicked, this, &MekPicGif::onCommand2);

    // The filter keeps mouse input on these children from reaching the host as the viewer's own.
    // The zoom buttons are left out, since they need their clicks; the media child gets the filter
    // in remakeFlash().
    for (QWidget* w : {static_cast<QWidget*>(m_image1), static_cast<QWidget*>(m_aniGif1), static_cast<QWidget*>(m_label1)})
        w->installEventFilter(this);

    // The media child starts hidden behind the others.
    remakeFlash(QString());
    if (m_flash1) {
        m_flash1->hide();
        m_flash1->lower();
    }
    m_label1->raise();
    m_image1->raise();
    m_aniGif1->raise();
}

// The movie is created without a parent, so Qt's clean-up of child widgets would not free it.
MekPicGif::~MekPicGif() { unloadGif(); }

MekPicGifFlash* MekPicGif::flash1() const { return m_flash1; }

// ---- appearance -------------------------------------------------------------

QColor MekPicGif::BackColor() const { return palette().color(QPalette::Window); }

void MekPicGif::setBackColor(const QColor& c)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, c);
    setPalette(pal);
    // m_changed records which setters have run. WriteProperties() consults it for the values it
    // cannot judge by comparison alone.
    m_changed.insert(QStringLiteral("BackColor"));
}

QColor MekPicGif::ForeColor() const { return m_label1->palette().color(QPalette::WindowText); }

void MekPicGif::setForeColor(const QColor& c)
{
    QPalette lp = m_label1->palette();
    lp.setColor(QPalette::WindowText, c);
    m_label1->setPalette(lp);
    m_changed.insert(QStringLiteral("ForeColor"));
}

QFont MekPicGif::Font() const { return m_label1->font(); }

void MekPicGif::setLabelFont(const QFont& f)
{
    m_label1->setFont(f);
    m_changed.insert(QStringLiteral("Font"));
}

void MekPicGif::setBackStyle(int style)
{
    m_backStyle = style;
    // With style 0 the background is not filled and the parent shows through.
    setAutoFillBackground(style != 0);
    update();
    m_changed.insert(QStringLiteral("BackStyle"));
}

void MekPicGif::setBorderStyle(int style)
{
    m_borderStyle = style;
    update();
    m_changed.insert(QStringLiteral("BorderStyle"));
}

void MekPicGif::Refresh() { repaint(); }

void MekPicGif::paintEvent(QPaintEvent*)
{
    if (m_borderStyle != 1)
        return;
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    // A one-pixel outline drawn on rect() would put its right and bottom edges just outside the
    // widget, so both are pulled in: at 280 pixels wide the right edge is column 279.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---- stored values ----------------------------------------------------------

void MekPicGif::setGcmdTop(int px) { m_gcmdTop = clamp16(px, -1160, 1160); m_changed.insert(QStringLiteral("GcmdTop")); }
// The offsets and the enlarged sizes are just stored here; they take effect at the next button
// placement or zoom step.
void MekPicGif::setGcmdTop9(int px) { m_gcmdTop9 = clamp16(px, -1160, 1160); m_changed.insert(QStringLiteral("GcmdTop9")); }
void MekPicGif::setGcmdLeft(int px) { m_gcmdLeft = clamp16(px, -1200, 1200); m_changed.insert(QStringLiteral("GcmdLeft")); }
void MekPicGif::setGcmdLeft9(int px) { m_gcmdLeft9 = clamp16(px, -1200, 1200); m_changed.insert(QStringLiteral("GcmdLeft9")); }
void MekPicGif::setZolHeight9(int px) { m_zolHeight9 = clamp16(px, 0, 1200); m_changed.insert(QStringLiteral("ZolHeight9")); }
void MekPicGif::setZolWidth9(int px) { m_zolWidth9 = clamp16(px, 0, 1584); m_changed.insert(QStringLiteral("ZolWidth9")); }

void MekPicGif::setZolHeight(int px)
{
    m_zolHeight = clamp16(px, 0, 1200);
    m_changed.insert(QStringLiteral("ZolHeight"));
    // The limited value is applied, not the one passed in: 1500 resizes the viewer to 1200. The
    // resize can emit SizeChanged before this returns.
    setViewerHeight(m_zolHeight);
}

void MekPicGif::setZolWidth(int px)
{
    m_zolWidth = clamp16(px, 0, 1584);
    m_changed.insert(QStringLiteral("ZolWidth"));
    setViewerWidth(m_zolWidth);
}

void MekPicGif::setZolPicFile(const QString& path)
{
    m_zolPicFile = path;
    m_changed.insert(QStringLiteral("ZolPicFile"));
    // The file is loaded at once, even while the viewer is hidden. m_zolPicFile has to be set
    // before this call, because placeButtons() takes the file type from it.
    showFile(path);
}

void MekPicGif::setZolBianDa(bool on)
{
    m_zolBianDa = on;
    m_changed.insert(QStringLiteral("ZolBianDa"));
    // Only the state decides here; the file type is looked at by the next placement.
    m_command1->setVisible(on);
    m_command2->setVisible(on && m_gfd > 1);
}

// The 16-bit values under their stored names, with the defaults that are not written.
const std::vector<MekPicGif::StoredShort>& MekPicGif::storedShorts()
{
    // ReadProperties() and WriteProperties() both walk this table. A value equal to its default is
    // not written, and reading leaves an absent value as it is, so a default has to match the
    // member's starting value for it to come back unchanged.
    static const std::vector<StoredShort> table = {
        {"GcmdTop", &MekPicGif::m_gcmdTop, 3},       {"GcmdTop9", &MekPicGif::m_gcmdTop9, 3},
        {"GcmdLeft", &MekPicGif::m_gcmdLeft, 33},    {"GcmdLeft9", &MekPicGif::m_gcmdLeft9, 33},
        {"ZolHeight", &MekPicGif::m_zolHeight, 210}, {"ZolHeight9", &MekPicGif::m_zolHeight9, 738},
        {"ZolWidth", &MekPicGif::m_zolWidth, 280},   {"ZolWidth9", &MekPicGif::m_zolWidth9, 1020},
        {"ZolZorder", &MekPicGif::m_zolZorder, 0},   {"Gfd", &MekPicGif::m_gfd, 0},
    };
    return table;
}

void MekPicGif::ReadProperties(const QVariantMap& stored)
{
    // Taken as stored: no ranges, no resizing, no file shown until the viewer shows.
    auto take = [&](const char* name, auto apply) {
        // A name that is absent from the map leaves the current value alone.
        const auto it = stored.constFind(QLatin1String(name));
        if (it != stored.constEnd())
            apply(*it);
    };
    take("BackColor", [&](const QVariant& v) { QPalette pal = palette(); pal.setColor(QPalette::Window, v.value<QColor>()); setPalette(pal); });
    take("ForeColor", [&](const QVariant& v) { QPalette lp = m_label1->palette(); lp.setColor(QPalette::WindowText, v.value<QColor>()); m_label1->setPalette(lp); });
    take("Enabled", [&](const QVariant& v) { setEnabled(v.toBool()); });
    take("Font", [&](const QVariant& v) { m_label1->setFont(v.value<QFont>()); });
    take("BackStyle", [&](const QVariant& v) { m_backStyle = v.toInt(); setAutoFillBackground(m_backStyle != 0); });
    take("BorderStyle", [&](const QVariant& v) { m_borderStyle = v.toInt(); });
    for (const StoredShort& s : storedShorts())
        take(s.name, [&](const QVariant& v) { this->*s.field = static_cast<qint16>(v.toInt()); });
    // Clearing the flag makes the next showing load the file even if the path equals the one shown
    // before.
    take("ZolPicFile", [&](const QVariant& v) { m_zolPicFile = v.toString(); m_fileShown = false; });
    take("ZolBianDa", [&](const QVariant& v) { m_zolBianDa = v.toBool(); });
    take("ZolFangDa", [&](const QVariant& v) { m_zolFangDa = v.toBool(); });
}

QVariantMap MekPicGif::WriteProperties() const
{
    QVariantMap out;
    const QPalette base; // the system colours the defaults refer to
    // The constructor paints the window in the button colour, so that colour counts as the
    // default.
    if (BackColor() != base.color(QPalette::Button))
        out.insert(QStringLiteral("BackColor"), BackColor());
    // The label starts in a fixed grey, not in the button text colour. Without the m_changed test
    // an untouched viewer would normally write that grey.
    if (m_changed.contains(QStringLiteral("ForeColor")) && ForeColor() != base.color(QPalette::ButtonText))
        out.insert(QStringLiteral("ForeColor"), ForeColor());
    if (!isEnabled())
        out.insert(QStringLiteral("Enabled"), false);
    if (m_changed.contains(QStringLiteral("Font")))
        out.insert(QStringLiteral("Font"), Font());
    if (m_backStyle != 1)
        out.insert(QStringLiteral("BackStyle"), m_backStyle);
    if (m_borderStyle != 0)
        out.insert(QStringLiteral("BorderStyle"), m_borderStyle);
    for (const StoredShort& s : storedShorts())
        if (this->*s.field != s.def)
            out.insert(QLatin1String(s.name), static_cast<int>(this->*s.field));
    if (!m_zolPicFile.isEmpty())
        out.insert(QStringLiteral("ZolPicFile"), m_zolPicFile);
    if (!m_zolBianDa)
        out.insert(QStringLiteral("ZolBianDa"), false);
    if (!m_zolFangDa)
        out.insert(QStringLiteral("ZolFangDa"), false);
    return out;
}

// ---- file type and showing ----------------------------------------------------

QString MekPicGif::WenJian_LeiXing(const QString& path)
{
    // Gives the extension in capitals, so "C1.gif" becomes "GIF". An empty path, a folder, and a
    // missing or hidden file give an empty type, which callers treat as nothing to show.
    const QString p = path.trimmed();
    if (p.isEmpty())
        return {};
    const QFileInfo fi(p);
    if (!fi.exists() || !fi.isFile() || fi.isHidden())
        return {};
    // Only three-letter extensions count: "a.jpeg" has no type.
    const QString tail = p.right(4);
    if (!tail.startsWith(QLatin1Char('.')))
        return {};
    return p.right(3).toUpper();
}

void MekPicGif::showFile(const QString& path)
{
    // The type decides which child is tried, and a false result from it leads to the empty state.
    // The steps after that run in both cases.
    const QString p = path.trimmed();
    const QString t = WenJian_LeiXing(p);
    bool shown = false;
    if (zoom::isPictureType(t))
        shown = showPicture(p);
    else if (viewerKindOf(t) == ViewerKind::Animated)
        shown = showGif(p);
    else if (zoom::isFlashType(t))
        shown = showFlash(p);
    // An unreadable file shows the empty state too, so the previous question's
    // picture never stays on screen.
    if (!shown)
        showNoFile();
    // The path is noted even after a failure, so showing the viewer again does not retry an
    // unreadable file. It is kept untrimmed because showEvent() compares it with m_zolPicFile.
    m_shownFile = path;
    m_fileShown = true;
    // This has to come before placeButtons(), which plans the buttons from m_gfd.
    if (m_gfd > 2) {
        m_gfd = 2; // a new file ends a magnified view
        setImage1Hand(false);
    }
    placeButtons();
}

bool MekPicGif::showPicture(const QString& path)
{
    // The picture is read before any child is touched, so on failure nothing has changed yet and
    // showNoFile() does the clearing.
    const QImage picture = m_pictureReader.read(path);
    if (picture.isNull())
        return false;
    // The old movie is stopped but stays loaded; the next showGif() or showNoFile(), or the
    // destructor, frees it.
    stopGif();
    m_aniGif1->hide();
    // remakeFlash() shows the media child, so hideFlash() has to follow it.
    remakeFlash(QString());
    hideFlash();
    m_label1->hide();
    m_image1->show();
    // The picture goes back to the corner at the viewer's full size, which drops any position left
    // by dragging.
    setImage1Twips(QRect(0, 0, width() * kTwipsPerPixel, height() * kTwipsPerPixel));
    m_image1->setPixmap(QPixmap::fromImage(picture));
    return true;
}

bool MekPicGif::showGif(const QString& path)
{
    auto* movie = new QMovie;
    // The movie owns the buffer, so the bytes live as long as the movie reads them and one delete
    // frees both.
    auto* buffer = new QBuffer(movie);
    buffer->setData(readWholeFile(path));
    buffer->open(QIODevice::ReadOnly);
    movie->setDevice(buffer);
    // Checked before the children change; an empty file or one Qt cannot read as an animation
    // leaves the widgets as they were.
    if (buffer->size() == 0 || !movie->isValid()) {
        delete movie;
        return false;
    }
    m_label1->hide();
    m_image1->hide();
    remakeFlash(QString());
    hideFlash();
    m_aniGif1->show();
    m_aniGif1->setGeometry(rect());
    // The old movie has to go before m_movie is set, or this call would delete the new movie and
    // lose the old one.
    unloadGif();
    m_movie = movie;
    m_aniGif1->setMovie(m_movie);
    m_movie->start();
    return true;
}

bool MekPicGif::showFlash(const QString& path)
{
    m_label1->hide();
    m_image1->hide();
    stopGif();
    m_aniGif1->hide();
    remakeFlash(path);
    // Success is read from the child itself. If it reported a failure during loading, the handler
    // has already given it an empty movie or put a new child in its place, and the paths no longer
    // match.
    return m_flash1 && m_flash1->movie() == path;
}

void MekPicGif::showNoFile()
{
    m_image1->setPixmap(QPixmap());
    m_image1->hide();
    m_label1->show();
    // Unloading, not just stopping, frees the movie and takes its last frame off the label.
    unloadGif();
    m_aniGif1->hide();
    remakeFlash(QString());
    hideFlash();
}

void MekPicGif::stopGif()
{
    if (m_movie)
        m_movie->stop();
}

void MekPicGif::unloadGif()
{
    stopGif();
    // The label lets go of the movie before it is deleted. With no movie loaded the calls do
    // nothing harmful, since deleting null is allowed.
    m_aniGif1->setMovie(nullptr);
    m_aniGif1->clear();
    delete m_movie;
    m_movie = nullptr;
}

void MekPicGif::remakeFlash(const QString& movie)
{
    // An empty path means "play nothing": the child is kept or made, but holds no file.
    const QString type = movie.isEmpty() ? QString() : WenJian_LeiXing(movie);
    // Sound and video get a media child of their own, and a child that took them is let
    // go; a child that plays nothing (empty, a picture, the SWF notice) takes the next
    // file itself, which spares a new widget on every question with a picture.
    if (m_flash1 && (playsMedia(viewerKindOf(type)) || m_flash1->kind() == MekPicGifFlash::Kind::Sound
                     || m_flash1->kind() == MekPicGifFlash::Kind::Video)) {
        // Deleted later: the old child may be the one reporting a failure right now.
        m_flash1->stopPlay();
        m_flash1->hide();
        m_flash1->deleteLater();
        // Null makes the next block create the replacement child.
        m_flash1 = nullptr;
    }
    if (!m_flash1) {
        auto* flash = new MekPicGifFlash(this);
        flash->setObjectName(QStringLiteral("ShockwaveFlash1"));
        flash->installEventFilter(this);
        // A replaced child lives on until the event loop deletes it and may still report a
        // failure. The comparison ignores such a late report, which would otherwise clear the file
        // now on screen.
        connect(flash, &MekPicGifFlash::failed, this, [this, flash] {
            if (flash != m_flash1)
                return;
            showNoFile();
            placeButtons();
        });
        m_flash1 = flash;
    }
    // The local pointer keeps meaning the child that is being loaded: a failure reported inside
    // setMovie() can run the handler above and replace m_flash1. deleteLater() keeps the old child
    // alive until this call is done.
    MekPicGifFlash* flash = m_flash1;
    flash->setGeometry(rect());
    flash->show();
    // When the child does not take the file, it is neither played nor raised; showFlash() finds
    // out by comparing paths.
    if (!flash->setMovie(movie, type))
        return;
    flash->play();
    flash->raise();
}

void MekPicGif::hideFlash()
{
    if (!m_flash1)
        return;
    m_flash1->stopPlay();
    m_flash1->hide();
}

// ---- sizes and zoom steps -------------------------------------------------------

bool MekPicGif::sizesDiffer() const { return m_zolHeight != m_zolHeight9 || m_zolWidth != m_zolWidth9; }

bool MekPicGif::magnifiable(const QString& type) const { return m_zolFangDa && zoom::isMagnifyType(type); }

void MekPicGif::setImage1Twips(const QRect& tw)
{
    // The twips rectangle is kept beside the widget's pixel geometry, because resizing, magnifying
    // and dragging calculate from it and pixel rounding would otherwise creep in.
    m_image1Tw = tw;
    m_image1->setGeometry(twipsRect(tw.left(), tw.top(), tw.width(), tw.height()));
}

void MekPicGif::setImage1Hand(bool hand) { m_image1->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor); }

void MekPicGif::setViewerWidth(int px)
{
    // Width and height are set one after the other, so a zoom step that changes both emits
    // SizeChanged twice, the first time with the new width and the old height.
    if (px == width())
        return;
    resize(px, height());
    if (size() != m_handledSize)
        handleResize(); // a hidden viewer gets no resize event until it shows
}

void MekPicGif::setViewerHeight(int px)
{
    if (px == height())
        return;
    resize(width(), px);
    // On a visible viewer resizeEvent() has already run inside resize() and noted the size, so the
    // test keeps the work and the signal from being repeated.
    if (size() != m_handledSize)
        handleResize();
}

void MekPicGif::resizeEvent(QResizeEvent*)
{
    // A viewer resized while hidden gets its event when it shows; by then the size has been
    // handled and the event is dropped.
    if (size() != m_handledSize)
        handleResize();
}

void MekPicGif::showEvent(QShowEvent* e)
{
    if (e->spontaneous())
        return; // a window coming back from the task bar is not a new showing
    // Runs on a new showing even when the size is unchanged, so the host gets SizeChanged then
    // too. It also places the buttons from values that ReadProperties() stored without applying.
    handleResize();
    // A screen that shows a frame right after loading its picture (the explanation
    // picture on an answer) would otherwise decode the picture a second time.
    if (!m_fileShown || m_shownFile != m_zolPicFile)
        showFile(m_zolPicFile);
}

void MekPicGif::handleResize()
{
    // Noted first, so that a resize made by a SizeChanged handler is compared with this size and
    // not with the previous one.
    m_handledSize = size();
    const int wTw = width() * kTwipsPerPixel, hTw = height() * kTwipsPerPixel;
    // The image takes the viewer's size at any step. A magnified size is therefore lost here, and
    // magnify() sets it again after its own resizing.
    QRect image(m_image1Tw.topLeft(), QSize(wTw, hTw));
    if (m_gfd <= 2)
        image.moveTopLeft(QPoint(0, 0)); // a magnified picture keeps its place
    setImage1Twips(image);
    m_aniGif1->setGeometry(rect());
    if (m_flash1)
        m_flash1->setGeometry(rect());
    // 2010 and 450 are half the label's 4020 by 900 twips, which centres it. In a viewer 8000
    // twips wide the left edge is 4000 - 2010 = 1990, and 1990 also remain on the right.
    m_label1->move(twipsToPixels(wTw / 2 - 2010), twipsToPixels(hTw / 2 - 450));
    placeButtons();
    emit SizeChanged();
}

void MekPicGif::placeButtons()
{
    zoom::ButtonInputs in;
    in.gfd = m_gfd;
    in.viewerWidthTw = width() * kTwipsPerPixel;
    in.gcmdTop = m_gcmdTop;
    in.gcmdTop9 = m_gcmdTop9;
    in.gcmdLeft = m_gcmdLeft;
    in.gcmdLeft9 = m_gcmdLeft9;
    // The type is looked up on disk at each placement, so a file removed since it was shown counts
    // as having no type.
    in.fileType = WenJian_LeiXing(m_zolPicFile);
    in.bianDa = m_zolBianDa;
    in.fangDa = m_zolFangDa;
    in.sizesDiffer = sizesDiffer();
    // The plan is worked out from these inputs, so a caller has to update m_gfd, the file and the
    // sizes before calling.
    const zoom::ButtonPlan plan = zoom::planButtons(in);
    m_command1->setEnabled(plan.command1Enabled);
    // The buttons are moved before their visibility is set, so one that appears does not flash up
    // at its old place.
    m_command1->move(twipsToPixels(plan.command1Tw.x()), twipsToPixels(plan.command1Tw.y()));
    m_command2->move(twipsToPixels(plan.command2Tw.x()), twipsToPixels(plan.command2Tw.y()));
    m_command1->setVisible(plan.command1Visible);
    m_command2->setVisible(plan.command2Visible);
    m_command1->raise();
    // Raised last, the second button lies on top if the two overlap.
    if (plan.command2Visible)
        m_command2->raise();
}

bool MekPicGif::ZolBegin()
{
    const QSize before = size();
    m_gfd = 1; // set before the size changes: the host's handler reads it
    setImage1Hand(false);
    // If the size changes, handleResize() refits the children and places the buttons; the lines
    // after the resizing then set the button states for the normal size.
    setViewerWidth(m_zolWidth);
    setViewerHeight(m_zolHeight);
    m_command1->raise();
    m_command1->setEnabled(true);
    m_command2->hide();
    // With no size change no signal has gone out yet, so it is sent here: the host hears of the
    // step in either case.
    if (size() == before)
        emit SizeChanged();
    return true;
}

bool MekPicGif::ZolBigPic()
{
    const QSize before = size();
    m_gfd = 2;
    setImage1Hand(false);
    setViewerWidth(m_zolWidth9);
    setViewerHeight(m_zolHeight9);
    // Needed when the viewer already has the enlarged size: handleResize() does not run then, and
    // the buttons would stay as planned for the old step.
    placeButtons();
    if (size() == before)
        emit SizeChanged();
    return true;
}

void MekPicGif::magnify()
{
    setViewerWidth(m_zolWidth9);
    setViewerHeight(m_zolHeight9);
    // Set after the resizing, so handleResize() still sees a step of at most 2 and fits the
    // picture normally. The magnified rectangle is then calculated from the viewer's final size
    // and not overwritten.
    m_gfd = 3;
    const QSize enlargedTw(m_zolWidth9 * kTwipsPerPixel, m_zolHeight9 * kTwipsPerPixel);
    setImage1Twips(zoom::magnifiedRect(enlargedTw, size() * kTwipsPerPixel));
    // The hand shows that the picture can now be dragged; panPicture() acts from step 3 on.
    setImage1Hand(true);
}

void MekPicGif::plainEnlarge()
{
    // m_gfd is left alone, so a file that cannot be magnified does not become draggable.
    setViewerWidth(m_zolWidth9);
    setViewerHeight(m_zolHeight9);
    setImage1Twips(QRect(QPoint(0, 0), m_image1Tw.size()));
    setImage1Hand(false);
}

void MekPicGif::onCommand1()
{
    // The picture and the media child are hidden while the size changes, so the
    // user does not see them stretched in between.
    const bool imageShown = !m_image1->isHidden();
    // isHidden() tells whether the child itself was hidden, even if the whole viewer is off
    // screen, so the right state is restored at the end.
    const bool flashShown = m_flash1 && !m_flash1->isHidden();
    m_image1->hide();
    if (m_flash1)
        m_flash1->hide();
    const QString t = WenJian_LeiXing(m_zolPicFile);
    m_command1->setEnabled(false);
    const bool mag = magnifiable(t);
    // For a file that can be magnified, with a normal size of 280 x 210 and an enlarged one of
    // 1020 x 738, the first click goes from step 1 to 2 and the next from 2 to 3. With equal sizes
    // there is nothing to enlarge, and the first click magnifies at once.
    if (m_gfd <= 1) {
        if (sizesDiffer()) {
            m_gfd = 2;
            setImage1Hand(false);
            setViewerWidth(m_zolWidth9);
            setViewerHeight(m_zolHeight9);
            setImage1Twips(QRect(QPoint(0, 0), m_image1Tw.size()));
            // Set after the resizing, because placeButtons() may have changed it there. The button
            // stays usable only when magnifying is left as a further step.
            m_command1->setEnabled(mag);
        } else if (mag) {
            magnify();
        } else {
            plainEnlarge();
        }
    } else if (m_gfd == 2) {
        if (mag)
            magnify();
        else
            plainEnlarge();
    } else {
        // Step 3 stays 3, and anything higher becomes 4.
        if (m_gfd > 3)
            m_gfd = 4;
        setImage1Hand(false);
        setViewerWidth(m_zolWidth9);
        setViewerHeight(m_zolHeight9);
    }
    m_image1->setVisible(imageShown);
    if (m_flash1)
        m_flash1->setVisible(flashShown);
    // These calls come last so the minus button is visible and on top, whatever placeButtons()
    // decided during the resizing.
    m_command1->raise();
    m_command2->show();
    m_command2->raise();
}

void MekPicGif::onCommand2()
{
    const bool imageShown = !m_image1->isHidden();
    const bool flashShown = m_flash1 && !m_flash1->isHidden();
    m_image1->hide();
    if (m_flash1)
        m_flash1->hide();
    // Set before the resizing, so handleResize() moves the picture back to the corner and a
    // SizeChanged handler already reads the normal step.
    m_gfd = 1;
    setImage1Hand(false);
    setViewerWidth(m_zolWidth);
    setViewerHeight(m_zolHeight);
    if (!sizesDiffer())
        handleResize(); // nothing changed size: refit (and end a magnification) here
    m_image1->setVisible(imageShown);
    if (m_flash1)
        m_flash1->setVisible(flashShown);
    m_command1->raise();
    m_command1->setEnabled(true);
    m_command2->hide();
}

void MekPicGif::panPicture()
{
    if (m_gfd < 3)
        return;
    // The new corner comes from the press and release points noted by eventFilter(). The size is
    // kept, so dragging moves the picture without scaling it.
    const QPoint to = zoom::panTarget(m_image1Tw, size() * kTwipsPerPixel, QPoint(m_pressX, m_pressY),
                                      QPoint(m_releaseX, m_releaseY));
    setImage1Twips(QRect(to, m_image1Tw.size()));
}

// ---- input ----------------------------------------------------------------------

bool MekPicGif::eventFilter(QObject* watched, QEvent* e)
{
    // Qt calls this before the child gets the event, and returning true ends its handling there. A
    // click on a picture therefore raises no MouseDown or Click of the viewer.
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        if (watched == m_image1) {
            // The position counts from the image's own corner, not the viewer's, and is turned
            // into twips to match m_image1Tw.
            const QPointF pos = static_cast<QMouseEvent*>(e)->position() * kTwipsPerPixel;
            if (e->type() == QEvent::MouseButtonPress) {
                m_pressX = zoom::toField(pos.x());
                m_pressY = zoom::toField(pos.y());
            } else {
                m_releaseX = zoom::toField(pos.x());
                m_releaseY = zoom::toField(pos.y());
                // The picture moves once, on release; moves in between are swallowed below.
                panPicture();
            }
        }
        return true; // input on the children is not the host's
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return true;
    default:
        return QWidget::eventFilter(watched, e);
    }
}

void MekPicGif::emitMouse(void (MekPicGif::*sig)(int, int, float, float), QMouseEvent* e)
{
    const QPointF tw = e->position() * kTwipsPerPixel;
    // On a release, buttons() no longer holds the button that was let go, so press and release use
    // the one that changed. A move has no such button and reports those held down.
    const Qt::MouseButtons buttons = e->type() == QEvent::MouseMove ? e->buttons() : Qt::MouseButtons(e->button());
    // Positions go out in twips from the viewer's corner. A left press with Ctrl held sends button
    // 1 and shift 2.
    emit(this->*sig)(buttonBits(buttons), shiftBits(e->modifiers()), static_cast<float>(tw.x()), static_cast<float>(tw.y()));
}

void MekPicGif::mousePressEvent(QMouseEvent* e)
{
    m_surfacePressed = true;
    emitMouse(&MekPicGif::MouseDown, e);
}

void MekPicGif::mouseMoveEvent(QMouseEvent* e) { emitMouse(&MekPicGif::MouseMove, e); }

void MekPicGif::mouseReleaseEvent(QMouseEvent* e)
{
    emitMouse(&MekPicGif::MouseUp, e);
    // A click needs both a press that began on the viewer's own surface and a release inside it;
    // dragging out before letting go gives MouseUp alone.
    const bool click = m_surfacePressed && rect().contains(e->position().toPoint());
    // Cleared before Click goes out, so a handler that runs its own event loop does not meet a
    // stale press.
    m_surfacePressed = false;
    if (click)
        emit Click();
}

// Qt sends this in place of the second press, so m_surfacePressed stays false and the second
// release gives MouseUp but no second Click.
void MekPicGif::mouseDoubleClickEvent(QMouseEvent*) { emit DblClick(); }

void MekPicGif::keyPressEvent(QKeyEvent* e)
{
    // A key without a code still sends KeyDown, with code 0.
    emit KeyDown(keyCode(e->key()), shiftBits(e->modifiers()));
    // Keys that produce no text, such as the arrows, send no KeyPress. A plain "a" sends KeyDown
    // with 65, then KeyPress with 97.
    if (!e->text().isEmpty())
        emit KeyPress(e->text().at(0).unicode());
}

void MekPicGif::keyReleaseEvent(QKeyEvent* e) { emit KeyUp(keyCode(e->key()), shiftBits(e->modifiers())); }

} // namespace vx
