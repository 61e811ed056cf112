#pragma once

#include "extensionsystem_global.h"

#include <QObject>
#include <QStringList>
#include <QVector>

namespace KQ {
namespace ExtensionSystem {

/**
 * Base of every plug-in object. The plug-in manager calls initialize() in dependency order,
 * extensionsInitialized() and, one event-loop turn later, delayedInitialize() in reverse
 * order, and aboutToShutdown() in reverse order before it deletes the object.
 */
class EXTENSIONSYSTEM_EXPORT IPlugin : public QObject
{
    Q_OBJECT

public:
    enum ShutdownFlag { SynchronousShutdown, AsynchronousShutdown };

    IPlugin();
    ~IPlugin() override;

    // False (with a reason in errorString) stops this plug-in and every plug-in that depends on it.
    virtual bool initialize(const QStringList &arguments, QString *errorString) = 0;
    virtual void extensionsInitialized() = 0;
    virtual bool delayedInitialize() { return false; }
    // A plug-in that answers AsynchronousShutdown emits asynchronousShutdownFinished() when done.
    virtual ShutdownFlag aboutToShutdown() { return SynchronousShutdown; }
    virtual QObject *remoteCommand(
        const QStringList &options, const QString &workingDirectory, const QStringList &arguments);
    virtual QVector<QObject *> createTestObjects() const;

signals:
    void asynchronousShutdownFinished();

protected:
    // Loads <catalogue>_<language>.qm from path and installs it on the application, in place
    // of a catalogue of the same name that this plug-in installed before.
    virtual bool installTranslator(const QString &path, const QString &catalogue, const QString &language);

    void addObject(QObject *object);
    void removeObject(QObject *object);
};

} // namespace ExtensionSystem
} // namespace KQ
