#pragma once

#include <utils/blockhasher.h>

#include <QByteArray>
#include <QFile>
#include <QIODevice>

#include <memory>

namespace FirmwareCfg {
namespace Internal {

// The image as an upload reads it. The request announces the file's length when it is opened;
// a file that another program truncates, extends or replaces while it is sent no longer has that
// length, and the read fails instead of handing the network layer a body that contradicts its
// own header.
//
// What is read is hashed on the way, on a thread of its own while the upload sends it. Given the
// digest the image had when it was checked, the read that would hand out its last bytes fails
// unless everything read from the start is that image: the body of the upload never ends, so the
// device never takes an image other than the checked one, whatever happened to the file since the
// check.
class ImageSource : public QIODevice
{
    Q_OBJECT

public:
    // checkedDigest: SHA-256 of the image as it was checked, or empty when nothing was.
    ImageSource(const QString &path, const QByteArray &checkedDigest, QObject *pParent = nullptr);

    // Read-only opening only.
    bool open(OpenMode mode) override;
    void close() override;
    bool isSequential() const override { return false; }
    qint64 size() const override { return nLength; }
    bool seek(qint64 nPos) override;

    // The next block of at most nMaxSize bytes, read as readData() reads and shared with the
    // hasher rather than copied for it: the network layer of an upload sends each block whole.
    // False when the read is refused; an empty block is the end.
    bool readBlock(qint64 nMaxSize, QByteArray *pBlock);

    // A read found the file other than it was when it was opened, or other than it was checked.
    bool hasChanged() const { return bChanged; }

protected:
    qint64 readData(char *pData, qint64 nMaxSize) override;
    qint64 writeData(const char *pData, qint64 nSize) override;

private:
    bool nextBlock(qint64 nMaxSize, QByteArray *pBlock);
    void hash(qint64 nPos, const QByteArray &block);
    bool refuse(const QString &reason);
    bool isCheckedImage();
    void startHashing();

    QFile file;
    QByteArray checkedDigest;
    // Only while there is a digest to hold the image to.
    std::unique_ptr<KQ::BlockHasher> served;
    // How much of the image, from its start and in order, the digest has taken in.
    qint64 nHashed = 0;
    qint64 nLength = 0;
    bool bChanged = false;
};

} // namespace Internal
} // namespace FirmwareCfg
