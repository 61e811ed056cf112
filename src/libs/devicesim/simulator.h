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

    const SimulatorOptions &options() const;
    // Everything received since start(), oldest first.
    QList<UploadRecord> uploads() const;
    // When each progress poll arrived, in ms since start().
    QList<qint64> pollTimes() const;

signals:
    // The device has just reported the end of an upgrade and restarts. Emitted on a server
    // thread: connect with a queued or automatic connection.
    void sig_upgradeFinished();

private:
    std::unique_ptr<SimulatorPrivate> d;
};

} // namespace DeviceSim
