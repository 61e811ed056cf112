/*
 * Builds the session's JSON report from two sources: the status messages, screenshots and
 * interrupted runs collected in the object's arrays, and the page and device state read at the
 * moment toJson() is called. Missing widgets become null, an empty array or empty strings rather
 * than an error. The simulated devices come from the global site file, which SiteSession clears
 * when it is destroyed, so toJson() has to run before that. write() and problemWith() leave the
 * path checks to OutputPath and share one set of texts.
 */
#include "sessionreport.h"

#include "firmwarepage.h"
#include "outputpath.h"
#include <zephon/host/sitesession.h>

#include <device/device.h>
#include <device/operationinterface.h>
#include <device/simulateddevice.h>
#include <device/sitefile.h>
#include <firmwarecfg/contract/firmwarepagecontract.h>
#include <loadprogram/nloadprogram.h>
#include <widgets/pathchooser.h>

#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QJsonDocument>
#include <QLabel>
#include <QProgressBar>
#include <QTreeWidget>

namespace Zephon {
namespace Host {

namespace {
// The page sets its version labels' texts and tool tips off from the column's edge.
const QString labelIndent = QStringLiteral("  ");

// Takes off one indent at most and leaves text without it unchanged: "  1.2" becomes "1.2", while
// further leading spaces stay.
QString unindented(const QString &text)
{
    return text.startsWith(labelIndent) ? text.mid(labelIndent.size()) : text;
}

QString checkText(Qt::CheckState state)
{
    // There is no default branch, so a compiler can warn about a state that is not handled;
    // Unchecked breaks out to the common return below.
    switch (state) {
    case Qt::Checked:
        return QStringLiteral("checked");
    case Qt::PartiallyChecked:
        return QStringLiteral("partial");
    case Qt::Unchecked:
        break;
    }
    return QStringLiteral("unchecked");
}

// Passes the size along, so a null byte inside the value does not end the text early. Latin-1 maps
// each byte to one character, so the conversion cannot fail.
QString text(const std::string &value)
{
    return QString::fromLatin1(value.data(), int(value.size()));
}

// The firmware record in the form a site file gives it.
template<size_t N> QJsonArray pairsJson(const Model::s_VersionPair (&pairs)[N])
{
    // The array comes by reference, which lets N be deduced; all N slots are written, including
    // those whose strings are empty.
    QJsonArray array;
    for (const Model::s_VersionPair &pair : pairs)
        array.append(QJsonObject {
            {QStringLiteral("version"), text(pair.version)}, {QStringLiteral("brief"), text(pair.brief)}});
    return array;
}

template<class Block> QJsonObject blockJson(const Block &block)
{
    return {{QStringLiteral("version"), text(block.version)}, {QStringLiteral("brief"), text(block.brief)},
        {QStringLiteral("pairs"), pairsJson(block.pairs)}};
}

// Model ids as the site file writes them: "0x1A".
QString modelIdText(int nModelId)
{
    // toUpper() applies to the digits alone, so the prefix keeps its small x. The digits are not
    // padded: 10 gives "0xA".
    return QStringLiteral("0x") + QString::number(nModelId, 16).toUpper();
}

// Entry needs the fields blockJson() reads as well as modelId and pos; the card is the block's
// object with these two added. The array keeps the order of the vector.
template<class Entry> QJsonArray cardsJson(const std::vector<Entry> &entries)
{
    QJsonArray array;
    for (const Entry &entry : entries) {
        QJsonObject card = blockJson(entry);
        card.insert(QStringLiteral("modelId"), modelIdText(entry.modelId));
        card.insert(QStringLiteral("pos"), int(entry.pos));
        array.append(card);
    }
    return array;
}

QJsonObject firmwareJson(const Model::s_FirmwareVersion &firmware)
{
    return {{QStringLiteral("mainControl"), blockJson(firmware.mainControl)},
        {QStringLiteral("backplane"), blockJson(firmware.backplane)},
        {QStringLiteral("inputCards"), cardsJson(firmware.inputCards)},
        {QStringLiteral("outputCards"), cardsJson(firmware.outputCards)}};
}

// Also used for a transfer that has not finished, whose result transfersJson() then overwrites.
// Program types are written as their enum numbers, so renumbering the enum would change the
// report.
QJsonObject transferJson(const KQ::Load::LoadTransfer &transfer)
{
    QJsonArray types;
    for (KQ::NCDEFINE::enum_ProgramType type : transfer.types)
        types.append(int(type));
    QJsonObject received;
    for (auto it = transfer.receivedSha256.cbegin(); it != transfer.receivedSha256.cend(); ++it)
        received.insert(it.key(), QString::fromLatin1(it.value()));
    return {{QStringLiteral("modelId"), modelIdText(transfer.nModelId)},
        {QStringLiteral("subCard"), transfer.nSubCardIndex}, {QStringLiteral("programTypes"), types},
        {QStringLiteral("result"), transfer.bResult}, {QStringLiteral("receivedSha256"), received}};
}

// The transfers the device took, and the one still under way when the session ended: it has no
// result, and says it was cut off.
QJsonArray transfersJson(const Model::SimulatedDevice &device)
{
    QJsonArray array;
    for (const KQ::Load::LoadTransfer &transfer : device.transfers())
        array.append(transferJson(transfer));
    // The loader is not tied to one device, so its running transfer has to be matched to the
    // device below. Having no loader counts the same as having no transfer under way.
    const KQ::Load::NLoadprogram *pLoader = OperationInterface::instance()->loadProgramInstance();
    const std::optional<KQ::Load::LoadTransfer> running
        = pLoader ? pLoader->transferUnderWay() : std::nullopt;
    // Without this comparison the same running transfer would be listed under each simulated
    // device.
    if (running && running->strDevice == device.device()->getDeviceText()) {
        QJsonObject transfer = transferJson(*running);
        // insert() replaces the result that transferJson() wrote, so a transfer without an outcome
        // shows null instead of false or true. The cutOff key is added only here; finished
        // transfers do not carry it.
        transfer.insert(QStringLiteral("result"), QJsonValue());
        transfer.insert(QStringLiteral("cutOff"), true);
        array.append(transfer);
    }
    return array;
}

// What a network device received: each request document (as JSON when it reads as JSON, else
// as its text), the image's SHA-256 and the device's answer.
QJsonArray requestsJson(const QList<DeviceSim::UploadRecord> &uploads)
{
    QJsonArray array;
    for (const DeviceSim::UploadRecord &upload : uploads) {
        // Text that does not parse gives a null document, for which isArray() is false. Only a
        // top-level array is nested as JSON; anything else is kept as a string.
        const QJsonDocument request = QJsonDocument::fromJson(upload.requestText);
        array.append(QJsonObject {{QStringLiteral("request"),
                                      request.isArray() ? QJsonValue(request.array())
                                                        : QJsonValue(QString::fromUtf8(upload.requestText))},
            {QStringLiteral("imageSha256"), QString::fromLatin1(upload.part("file").sha256)},
            {QStringLiteral("status"), upload.status}});
    }
    return array;
}

// Every entry below parent, each before its children.
void collectEntries(QTreeWidgetItem *pParent, QList<QTreeWidgetItem *> &entries)
{
    // Depth first, and pParent itself is not added: a root holding A with children B and C, then
    // D, gives A, B, C, D.
    for (int i = 0; i < pParent->childCount(); ++i) {
        entries.append(pParent->child(i));
        collectEntries(pParent->child(i), entries);
    }
}
} // namespace

void SessionReport::addStatusMessage(const QString &text, const QColor &color)
{
    // An invalid colour becomes null, which keeps it apart from a real black. name() gives the
    // form "#rrggbb", without the alpha channel.
    statusMessages.append(QJsonObject {{QStringLiteral("text"), text},
        {QStringLiteral("color"), color.isValid() ? QJsonValue(color.name()) : QJsonValue()}});
}

void SessionReport::addShot(
    const QString &path, const QString &moment, int nIndicator, const QString &boxText)
{
    // An empty boxText is written as null, so a shot without a box reads differently from one with
    // text.
    shots.append(QJsonObject {{QStringLiteral("file"), path}, {QStringLiteral("moment"), moment},
        {QStringLiteral("indicator"), nIndicator},
        {QStringLiteral("box"), boxText.isEmpty() ? QJsonValue() : QJsonValue(boxText)}});
}

void SessionReport::setInterruptedRuns(const QList<FirmwareCfg::Internal::HistoryRun> &runs)
{
    // Starts from an empty array, so a second call replaces the earlier runs instead of adding to
    // them.
    interruptedRuns = {};
    for (const FirmwareCfg::Internal::HistoryRun &run : runs) {
        interruptedRuns.append(
            QJsonObject {{QStringLiteral("id"), run.nId}, {QStringLiteral("serialNumber"), run.deviceSerial},
                {QStringLiteral("description"), run.deviceDescription},
                {QStringLiteral("address"), run.deviceAddress},
                {QStringLiteral("started"), run.started.toUTC().toString(Qt::ISODateWithMs)},
                {QStringLiteral("lastPart"), run.lastPart}, {QStringLiteral("package"), run.packagePath},
                {QStringLiteral("tool"), run.tool}});
    }
}

// Changes nothing in the object, so it can be called again; a later call reads the page and the
// site afresh while the collected arrays stay as they are.
QJsonObject SessionReport::toJson(const FirmwarePage &page,
    const QList<SessionAnswers::MessageBoxRecord> &boxes, const SiteSession &site, int nExitCode,
    bool bInterrupted) const
{
    // QJsonObject sorts its keys, so the order of the entries here does not set their order in the
    // written report.
    return {{QStringLiteral("device"), deviceJson(page)}, {QStringLiteral("package"), packageJson(page)},
        {QStringLiteral("tree"), treeJson(page)}, {QStringLiteral("rollCall"), page.rollCall()},
        {QStringLiteral("messageBoxes"), messageBoxesJson(boxes)}, {QStringLiteral("status"), statusMessages},
        {QStringLiteral("shots"), shots}, {QStringLiteral("indicator"), indicatorJson(page)},
        {QStringLiteral("fleet"), fleetJson(page)}, {QStringLiteral("devices"), devicesJson(site)},
        {QStringLiteral("interruptedRuns"), interruptedRuns}, {QStringLiteral("exitCode"), nExitCode},
        {QStringLiteral("interrupted"), bInterrupted}};
}

OutputPath::Texts SessionReport::outputTexts()
{
    // The texts are matched by position, so their order has to follow the members of Texts. %1
    // takes the path and, in the last text, %2 the reason.
    return {tr("The report %1 is a folder."), tr("The folder of the report %1 does not exist."),
        tr("The report %1 cannot be written."),
        tr("The report %1 is not a regular file (a FIFO, a socket or a device); it is not replaced."),
        tr("Cannot write the report %1: %2")};
}

// Can be asked before there is a report to write, so that a bad path shows up early and in the
// same words write() would use.
QString SessionReport::problemWith(const QString &path)
{
    return OutputPath::problemWith(path, outputTexts());
}

bool SessionReport::write(const QString &path, const QJsonObject &report, QString *error)
{
    // toJson() without an argument gives indented UTF-8 text.
    return OutputPath::write(path, QJsonDocument(report).toJson(), outputTexts(), error);
}

QJsonValue SessionReport::deviceJson(const FirmwarePage &page)
{
    const QComboBox *pSelector = page.deviceSelector();
    // currentIndex() is -1 when nothing is selected; that case and a missing selector both give an
    // empty list, and so null below.
    const QStringList info = pSelector && pSelector->currentIndex() >= 0
        ? FirmwarePage::deviceInfo(pSelector, pSelector->currentIndex())
        : QStringList();
    // The entries are read by position as description, address and serial number, so a list of
    // another length is not taken apart.
    if (info.size() != 3)
        return QJsonValue();
    return QJsonObject {{QStringLiteral("description"), info.at(0)}, {QStringLiteral("ip"), info.at(1)},
        {QStringLiteral("sn"), info.at(2)}};
}

QJsonValue SessionReport::packageJson(const FirmwarePage &page)
{
    const KQ::Utils::PathChooser *pChooser = page.pathChooser();
    // A property that was never set reads as an empty string or list, so the four keys are present
    // even when no package was chosen.
    return QJsonObject {{QStringLiteral("path"), pChooser ? pChooser->path() : QString()},
        {QStringLiteral("integrity"), page.property("packageIntegrity").toString()},
        {QStringLiteral("damaged"),
            QJsonArray::fromStringList(page.property("packageDamaged").toStringList())},
        {QStringLiteral("signedBy"), page.property("packageSignedBy").toString()}};
}

// The tree is written as a flat list; each entry's path tells where it belongs. A page without a
// tree gives an empty array.
QJsonArray SessionReport::treeJson(const FirmwarePage &page)
{
    QJsonArray tree;
    QTreeWidget *pTree = page.upgradeTree();
    if (!pTree)
        return tree;
    QList<QTreeWidgetItem *> entries;
    // Starting at the invisible root covers the top-level entries with the same recursion as the
    // others.
    collectEntries(pTree->invisibleRootItem(), entries);
    for (QTreeWidgetItem *pItem : entries)
        tree.append(entryJson(pTree, pItem));
    return tree;
}

QJsonObject SessionReport::entryJson(const QTreeWidget *pTree, QTreeWidgetItem *pItem)
{
    // Version and brief are shown by a label widget, the brief as its tool tip, and not by the
    // item's own text. An entry without such a label gets null for both.
    const QLabel *pVersion = FirmwarePage::versionLabel(pTree, pItem);
    return {{QStringLiteral("path"), QJsonArray::fromStringList(FirmwarePage::pathOf(pItem))},
        {QStringLiteral("kind"),
            pItem->data(FirmwareCfg::Constants::TREE_NAME_COLUMN, FirmwareCfg::Constants::ENTRY_KIND_ROLE)
                .toString()},
        {QStringLiteral("check"), checkText(pItem->checkState(0))},
        {QStringLiteral("enabled"), !pItem->isDisabled()},
        {QStringLiteral("version"), pVersion ? QJsonValue(unindented(pVersion->text())) : QJsonValue()},
        {QStringLiteral("brief"), pVersion ? QJsonValue(unindented(pVersion->toolTip())) : QJsonValue()},
        {QStringLiteral("package"), FirmwarePage::packageVersion(pItem)},
        {QStringLiteral("compare"), FirmwarePage::packageComparison(pItem)},
        {QStringLiteral("bar"), barJson(FirmwarePage::progressBar(pTree, pItem))}};
}

QJsonValue SessionReport::barJson(const QWidget *pBar)
{
    // findChild() searches all levels below pBar, so the bar and label need not be its direct
    // children. Unless both are found, the result is null.
    const QProgressBar *pProgress = pBar ? pBar->findChild<QProgressBar *>() : nullptr;
    const QLabel *pLabel = pBar ? pBar->findChild<QLabel *>() : nullptr;
    if (!pProgress || !pLabel)
        return QJsonValue();
    // The display shows and hides bar and label together; whether the entry itself is in view
    // does not matter.
    return QJsonObject {{QStringLiteral("shown"), !pProgress->isHidden()},
        {QStringLiteral("text"), pLabel->text()}, {QStringLiteral("value"), pProgress->value()},
        {QStringLiteral("maximum"), pProgress->maximum()}};
}

QJsonValue SessionReport::indicatorJson(const FirmwarePage &page)
{
    const QWidget *pIndicator = page.progressIndicator();
    if (!pIndicator)
        return QJsonValue();
    // toInt() gives 0 for a property the indicator does not have, so 0 alone does not prove that
    // the property was set.
    return QJsonObject {{QStringLiteral("value"), pIndicator->property("value").toInt()},
        {QStringLiteral("arc"), pIndicator->property("arcAngle").toInt()}};
}

// Keeps the order in which the boxes were recorded. bQuestion and bYes are not written; the report
// holds the answer as its text only.
QJsonArray SessionReport::messageBoxesJson(const QList<SessionAnswers::MessageBoxRecord> &boxes)
{
    QJsonArray array;
    for (const SessionAnswers::MessageBoxRecord &box : boxes)
        array.append(QJsonObject {{QStringLiteral("title"), box.strTitle},
            {QStringLiteral("text"), box.strText}, {QStringLiteral("informative"), box.strInformativeText},
            {QStringLiteral("answer"), box.strAnswer}});
    return array;
}

// Takes the rows in the order the page returns them; a page without rows gives an empty array, not
// null.
QJsonArray SessionReport::fleetJson(const FirmwarePage &page)
{
    QJsonArray rows;
    for (const FirmwarePage::FleetRow &row : page.fleetRows()) {
        rows.append(QJsonObject {{QStringLiteral("sn"), row.sn}, {QStringLiteral("ip"), row.ip},
            {QStringLiteral("outcome"), row.outcome}, {QStringLiteral("reason"), row.reason}});
    }
    return rows;
}

// The devices come from the global site file; the session passed in is only asked for their
// network uploads.
QJsonArray SessionReport::devicesJson(const SiteSession &site)
{
    QJsonArray devices;
    for (const Model::SimulatedDevice *pDevice : Model::SiteFile::simulatedDevices()) {
        QJsonObject device {{QStringLiteral("sn"), pDevice->device()->getSN()},
            {QStringLiteral("online"), pDevice->device()->getDeviceOnlineFlag()},
            {QStringLiteral("transfers"), transfersJson(*pDevice)},
            {QStringLiteral("versions"), firmwareJson(pDevice->firmwareVersion())}};
        // The requests key exists only for devices with a network simulator, where an empty array
        // means that no uploads were found. Uploads are looked up by address and the first match
        // is taken, so devices sharing an address would show the same list.
        if (pDevice->runsNetworkSimulator())
            device.insert(QStringLiteral("requests"),
                requestsJson(site.networkUploads(pDevice->device()->getIPAddress())));
        devices.append(device);
    }
    return devices;
}

} // namespace Host
} // namespace Zephon
