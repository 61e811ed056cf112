#pragma once

#include <QFile>
#include <QIODevice>

namespace FirmwareCfg {
namespace Internal {

// The image as an upload reads it. The request announces the file's length when it is opened;
// a file that another program truncates, extends or replaces while it is sent no longer has that
// length, and the read fails instead of handing the network layer a body that contradicts its
// own header.
class ImageSource : public QIODevice
{
    Q_OBJECT

public:
    explicit ImageSource(const QString &path, QObject *pParent = nullptr);

    // Read-only opening only.
    bool open(OpenMode mode) override;
    void close() override;
    bool isSequential() const override { return false; }
    qint64 size() const override { return nLength; }
    bool seek(qint64 nPos) override;

    // A read found the file other than it was when it was opened.
    bool hasChanged() const { return bChanged; }

protected:
    qint64 readData(char *pData, qint64 nMaxSize) override;
    qint64 writeData(const char *pData, qint64 nSize) override;

private:
    QFile file;
    qint64 nLength = 0;
    bool bChanged = false;
};

} // namespace Internal
} // namespace FirmwareCfg
