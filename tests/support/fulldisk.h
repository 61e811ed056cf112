#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

/**
 * A program run on a full disk: a small tmpfs in a mount namespace of the test's own holds a
 * copy of a folder and is filled to its last byte before the program starts in it. What the
 * program left there (the filler taken away) is copied to another folder for the test to
 * look at. Needs root and mount namespaces, as the test runs of CI have.
 */
class FullDisk
{
public:
    struct Run
    {
        int nExitCode = -1;
        QByteArray out;
        QByteArray err;
    };

    // Empty when runs are possible; otherwise why not, for a QSKIP.
    static QString unavailableReason();
    // Runs program with arguments (relative paths are inside the disk) on a full copy of
    // fromFolder; toFolder, which must exist, receives what the disk holds afterwards.
    static Run run(const QString &fromFolder, const QString &toFolder, const QString &program,
        const QStringList &arguments);
};
