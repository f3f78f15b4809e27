#pragma once
// A small file system of its own (a tmpfs of a few hundred KB mounted on a temporary
// folder) that a test can fill up, to meet a full disk for real. Mounting needs root
// (CI runs the tests as root); elsewhere available() is false and the test skips.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/mount.h>

namespace vx::test {

class TinyDisk {
public:
    explicit TinyDisk(int kilobytes = 512) : m_kilobytes(kilobytes)
    {
        if (!m_dir.isValid())
            return;
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
        m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~TinyDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;

    bool available() const { return m_mounted; }
    QString path(const QString& name) const { return QDir(m_dir.path()).filePath(name); }

    // Takes every free block with one filler file; true when the disk is full.
    bool fill() const
    {
        QFile filler(path(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly))
            return false;
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        return filler.error() != QFileDevice::NoError;
    }
    // Gives the space back.
    void empty() const { QFile::remove(path(QStringLiteral("filler"))); }
    // Mounts the file system read-only, or writable again; true when done.
    bool setReadOnly(bool readOnly) const
    {
        const QByteArray options = "size=" + QByteArray::number(m_kilobytes) + "k";
        return m_mounted
            && ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs",
                       MS_REMOUNT | (readOnly ? MS_RDONLY : 0), options.constData())
            == 0;
    }

private:
    int m_kilobytes;
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

} // namespace vx::test
