#pragma once

#include "simulatoroptions.h"
#include "uploadrecord.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace DeviceSim {

class SimulatorPrivate;

/**
 * A network-path device on HTTP: takes an upgrade image with its request document on
 * POST /uploadUpgrade, answers the progress document on GET /getUpgradeRate while it "writes"
 * the requested sections, restarts after reporting the end, and shows the faults its options
 * ask for. It serves on threads of its own; everything here may be called from any thread.
 */
class Simulator : public QObject
{
    Q_OBJECT

public:
    explicit Simulator(const SimulatorOptions &options, QObject *parent = nullptr);
    ~Simulator() override;

    // Listens on the options' address and port. False, with the reason, when it cannot.
    bool start(QString *pError = nullptr);
    // Ends every connection and stops listening; waits for the server threads.
    void stop();
    bool isRunning() const;

    // The device keeps a bounded history, so that no client can grow its memory without end.
    static constexpr int MaxKeptUploads = 100;
    static constexpr int MaxKeptRequestText = 64 * 1024;
    static constexpr int MaxKeptPollTimes = 1000;

    const SimulatorOptions &options() const;
    // The last MaxKeptUploads uploads received since start(), oldest first, each with the first
    // MaxKeptRequestText bytes of its request document (the "text" part's size is the whole).
    QList<UploadRecord> uploads() const;
    // Every upload received since start(), also those no longer kept.
    qint64 uploadCount() const;
    // When each of the last MaxKeptPollTimes progress polls arrived, in ms since start().
    QList<qint64> pollTimes() const;
    // Every progress poll since start().
    qint64 pollCount() const;

signals:
    // The device has just reported the end of an upgrade and restarts. Emitted on a server
    // thread: connect with a queued or automatic connection.
    void sig_upgradeFinished();

private:
    QString addressInUseHint(int nError) const;

    std::unique_ptr<SimulatorPrivate> d;
};

} // namespace DeviceSim
