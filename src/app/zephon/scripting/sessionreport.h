#pragma once

#include "outputpath.h"
#include "sessionanswers.h"

#include <firmwarecfg/history/historyrun.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

class QColor;
class QTreeWidget;
class QTreeWidgetItem;

namespace Zephon {
namespace Host {

class FirmwarePage;
class SiteSession;

/**
 * What a scripted session showed, as one JSON object: the page's device, package, upgrade tree
 * and progress indicator, the message boxes, status-bar messages and screenshots in the order they
 * came, and the simulated devices as they are afterwards.
 */
class SessionReport
{
    Q_DECLARE_TR_FUNCTIONS(Zephon::Host::SessionReport)

public:
    void addStatusMessage(const QString &text, const QColor &color);
    // A screenshot the session wrote: its file, the moment it was taken (settled, running, box),
    // the whole-device indicator then and the box it shows, if any.
    void addShot(const QString &path, const QString &moment, int nIndicator, const QString &boxText);

    // The runs the history held as interrupted when the session started.
    void setInterruptedRuns(const QList<FirmwareCfg::Internal::HistoryRun> &runs);

    // bInterrupted: a signal ended the session before it ended by itself.
    QJsonObject toJson(const FirmwarePage &page, const QList<SessionAnswers::MessageBoxRecord> &boxes,
        const SiteSession &site, int nExitCode, bool bInterrupted) const;

    // Why the report cannot be written to path, or empty when it can.
    static QString problemWith(const QString &path);
    static bool write(const QString &path, const QJsonObject &report, QString *error);

private:
    static OutputPath::Texts outputTexts();
    static QJsonValue deviceJson(const FirmwarePage &page);
    static QJsonValue packageJson(const FirmwarePage &page);
    static QJsonArray treeJson(const FirmwarePage &page);
    static QJsonObject entryJson(const QTreeWidget *pTree, QTreeWidgetItem *pItem);
    static QJsonValue barJson(const QWidget *pBar);
    static QJsonValue indicatorJson(const FirmwarePage &page);
    static QJsonArray messageBoxesJson(const QList<SessionAnswers::MessageBoxRecord> &boxes);
    static QJsonArray fleetJson(const FirmwarePage &page);
    static QJsonArray devicesJson(const SiteSession &site);

    QJsonArray statusMessages;
    QJsonArray shots;
    QJsonArray interruptedRuns;
};

} // namespace Host
} // namespace Zephon
