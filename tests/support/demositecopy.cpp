/*
 * Derives a test's own site.json from the demo's by swapping the quoted addresses in the raw text,
 * then parsing the result and replacing its timing.
 */
#include "demositecopy.h"

#include <QFile>
#include <QJsonDocument>

QJsonObject DemoSiteCopy::fastTiming()
{
    return {{QStringLiteral("replyDelayMs"), 20}, {QStringLiteral("restartMs"), 300},
        {QStringLiteral("bytesPerSecond"), 8 * 1024 * 1024}, {QStringLiteral("sectionRate"), 1000},
        {QStringLiteral("pollIntervalMs"), 50}, {QStringLiteral("loaderPausePercent"), 5}};
}

const QStringList &DemoSiteCopy::demoAddresses()
{
    static const QStringList addresses {
        QStringLiteral("127.0.0.2"), QStringLiteral("127.0.0.21"), QStringLiteral("127.0.0.22")};
    return addresses;
}

QString DemoSiteCopy::write(
    const QString &demoDir, const QString &path, const QStringList &ownAddresses, const QJsonObject &timing)
{
    QFile demo(demoDir + QStringLiteral("/site.json"));
    // The loop below indexes ownAddresses by positions of demoAddresses(), so the two lists must
    // be equally long.
    if (ownAddresses.size() != demoAddresses().size() || !demo.open(QIODevice::ReadOnly))
        return QString();
    QByteArray text = demo.readAll();
    for (int i = 0; i < demoAddresses().size(); ++i)
        text.replace('"' + demoAddresses().at(i).toLatin1() + '"', '"' + ownAddresses.at(i).toLatin1() + '"');
    QJsonObject site = QJsonDocument::fromJson(text).object();
    // Replaces the demo's timing object as a whole; keys missing from the given one are not filled
    // in from the demo.
    if (!timing.isEmpty())
        site.insert(QStringLiteral("timing"), timing);
    QFile copy(path);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(QJsonDocument(site).toJson()) < 0)
        return QString();
    return path;
}
