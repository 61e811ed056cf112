/*
 * Feeds JSON site descriptions to Model::SiteFile and checks what a load leaves behind: the device
 * list, the active device, model configurations, card names, simulated devices and the host's
 * timing. Most inputs come from SiteBuilder or from raw JSON handed to loadData(), while two tests
 * go through load() with a path. The results are read back from process-wide singletons, so the
 * tests share that state, and cleanup() empties it between them. The refusal tests compare error
 * texts, which carry the source name followed by a position or the path of the offending key.
 */
#include <support/sitebuilder.h>

#include <device/connectorconfig.h>
#include <device/device.h>
#include <device/deviceconfigmanager.h>
#include <device/devicelist.h>
#include <device/objectbrige.h>
#include <device/operationadapter.h>
#include <device/operationinterface.h>
#include <device/simulateddevice.h>
#include <device/sitefile.h>
#include <device/slot.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class tst_SiteFile : public QObject
{
    Q_OBJECT

private slots:
    // Redirects QStandardPaths to test locations before the first test runs, so that nothing here
    // touches the user's real settings or data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Qt Test calls this after each test function and after each data row, even when a check has
    // returned early. Without it a site loaded by one row would still be in the singletons for the
    // next.
    void cleanup() { Model::SiteFile::clear(); }

    void fillsEveryService();
    void cardNameByLanguage_data();
    void cardNameByLanguage();
    void malformedSite_data();
    void malformedSite();
    void hexIntegersAndUnknownKeys();
    void failedLoadKeepsPreviousSite();
    void loadReplacesAndClearEmpties();
    void missingFile();
    void restartWindowFollowsTheRestartTime();
    void hostTimingReachesTheHost();
    void networkDeviceBehaviour();
    void largeSiteRefused();
    void defaultIdsOfManyDevices_data();
    void defaultIdsOfManyDevices();
};

// Follows one rich site through the places that receive a share of it. The two devices differ on
// purpose: the first is online and carries slots, configuration and card versions, the second is
// active, offline and runs the network simulator.
void tst_SiteFile::fillsEveryService()
{
    SiteBuilder site;
    // The chained calls apply to the device just added. Id 7 differs from the default of 1 for the
    // first position, so a dropped id would show. The slots are given as type, position and model
    // id, and the second one is marked offline.
    site.addDevice(QStringLiteral("Processor A"), QStringLiteral("127.0.0.1"), QStringLiteral("SN1"), 0x1234)
        .set(QStringLiteral("id"), 7)
        .config(QStringLiteral("upgradeMode"), 1)
        .config(QStringLiteral("controllerType"), 1)
        .config(QStringLiteral("inputFirstSlot"), 0)
        .config(QStringLiteral("inputSlotCount"), 4)
        .config(QStringLiteral("outputFirstSlot"), 8)
        .config(QStringLiteral("outputSlotCount"), 4)
        .config(QStringLiteral("mvrFirstSlot"), 11)
        .config(QStringLiteral("mvrSlotCount"), 1)
        .config(QStringLiteral("coreMcu"), 1)
        .addSlot(2, 1, 0x1A)
        .addSlot(3, 9, 0x784C, false)
        .setBlock(QStringLiteral("mainControl"), QStringLiteral("2.0"),
            {QStringLiteral("2.1"), QStringLiteral("2.2")})
        .addCardVersion(QStringLiteral("outputCards"), 0x784C, 9, QStringLiteral("3.0"),
            {QStringLiteral("3.1"), QStringLiteral("3.2"), QStringLiteral("3.3"), QStringLiteral("3.4")});
    // Active and offline at once: being the active device does not depend on being online. No id
    // is given, which exercises the default.
    site.addDevice(QStringLiteral("Processor B"), QStringLiteral("127.0.0.2"), QStringLiteral("SN2"), 0x2000)
        .set(QStringLiteral("active"), true)
        .set(QStringLiteral("online"), false)
        .set(QStringLiteral("networkSimulator"), true)
        .setBlock(QStringLiteral("backplane"), QStringLiteral("5.0"), {QStringLiteral("5.1")});
    site.addCard(QStringLiteral("input"), 0x1A, QStringLiteral("HDMI In"));
    QVERIFY(site.load());

    const auto devices = Model::DeviceList::instance()->getDevices();
    QCOMPARE(devices.size(), 2);
    const auto pA = devices.at(0);
    QCOMPARE(pA->getDeviceInfo(), QStringLiteral("Processor A"));
    QCOMPARE(pA->getIPAddress(), QStringLiteral("127.0.0.1"));
    QCOMPARE(pA->getSN(), QStringLiteral("SN1"));
    // The expected values are cast because QCOMPARE wants the same type on both sides, and a bare
    // 7 would be an int.
    QCOMPARE(pA->getId(), quint8(7));
    QCOMPARE(pA->getModelID(), quint16(0x1234));
    // Nothing above sets online for this device, so a device counts as online unless told
    // otherwise.
    QVERIFY(pA->getDeviceOnlineFlag());
    QCOMPARE(devices.at(1)->getId(), quint8(2)); // position in the list when not given

    const Model::s_DeviceConfig config = pA->deviceConfig();
    QCOMPARE(config.upgradeMode, 1);
    QCOMPARE(config.controllerType, 1);
    QCOMPARE(config.outputFirstSlot, quint8(8));
    QCOMPARE(config.mvrFirstSlot, quint8(11));
    QCOMPARE(config.coreMcu, quint8(1));
    bool bFound = false;
    // The configuration is also registered under the model id, apart from the device that brought
    // it: 0x1234 leads to the same outputSlotCount of 4.
    QCOMPARE(Model::DeviceConfigManager::instance()->findDeviceConfigByID(0x1234, &bFound).outputSlotCount,
        quint8(4));
    QVERIFY(bFound);
    // bFound is still true from the lookup before, so this also proves that a miss writes false
    // and does not just leave the flag alone.
    Model::DeviceConfigManager::instance()->findDeviceConfigByID(0x9999, &bFound);
    QVERIFY(!bFound);

    const auto slotList = pA->getSlots();
    QCOMPARE(slotList.size(), 2);
    QCOMPARE(slotList.at(1)->getType(), 3);
    QCOMPARE(slotList.at(1)->getPos(), 9);
    QCOMPARE(slotList.at(1)->getModelId(), quint16(0x784C));
    QVERIFY(!slotList.at(1)->getOnline());

    const Model::s_FirmwareVersion version = pA->firmwareVersion();
    // Pairs keep the order in which they were given and count from 0: 2.1 lands in pairs[0] and
    // 2.2 in pairs[1]. Two were given, so pairs[2] exists but stays empty.
    QCOMPARE(version.mainControl.version, std::string("2.0"));
    QCOMPARE(version.mainControl.pairs[1].version, std::string("2.2"));
    QCOMPARE(version.mainControl.pairs[1].brief, std::string("brief 2.2"));
    QVERIFY(version.mainControl.pairs[2].version.empty());
    // A card version is tied to its slot by position: pos 9 is the slot that holds model 0x784C.
    // Card blocks have room for at least four pairs, so 3.4 must arrive in pairs[3].
    QCOMPARE(version.outputCards.size(), size_t(1));
    QCOMPARE(version.outputCards.at(0).pos, quint32(9));
    QCOMPARE(version.outputCards.at(0).pairs[3].version, std::string("3.4"));

    // A device that was offline when the host connected has never reported versions; its simulated side has.
    QVERIFY(devices.at(1)->firmwareVersion().backplane.version.empty());
    // Simulated devices come in the same order as the list of host devices, which is why index 1
    // means Processor B in both.
    const auto simulated = Model::SiteFile::simulatedDevices();
    QCOMPARE(simulated.size(), 2);
    QCOMPARE(simulated.at(1)->firmwareVersion().backplane.pairs[0].version, std::string("5.1"));
    QVERIFY(!simulated.at(0)->runsNetworkSimulator());
    QVERIFY(simulated.at(1)->runsNetworkSimulator());
    // The device text is the key that leads from a host device to its simulated counterpart.
    QCOMPARE(Model::SiteFile::simulatedDevice(devices.at(1)->getDeviceText()), simulated.at(1));

    QCOMPARE(Model::object_brige::instance()->activeDevice(), devices.at(1));
    // instance() is null while no site is loaded, so it has to be checked before the next line
    // dereferences it.
    QVERIFY(Model::ConnectorConfig::instance());
    QCOMPARE(Model::ConnectorConfig::instance()->inputCards().size(), 1);
}

// The rows cover the order in which a name is chosen: the language asked for, then the host's
// language if none was asked for, and the plain name when the chosen language has no entry.
void tst_SiteFile::cardNameByLanguage_data()
{
    QTest::addColumn<QString>("hostLanguage");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("name");
    QTest::newRow("empty language, host without a language")
        << QString() << QString() << QStringLiteral("HDMI In");
    QTest::newRow("empty language, host in English")
        << QStringLiteral("en") << QString() << QStringLiteral("HDMI In");
    QTest::newRow("empty language, host in Chinese")
        << QStringLiteral("zh_CN") << QString() << QStringLiteral("HDMI-Eingang-zh");
    QTest::newRow("listed language") << QStringLiteral("en") << QStringLiteral("zh_CN")
                                     << QStringLiteral("HDMI-Eingang-zh");
    // An unlisted language does not fall back to the host's: with the host in zh_CN, asking for fr
    // gives the plain name although a zh_CN name exists.
    QTest::newRow("unlisted language")
        << QStringLiteral("zh_CN") << QStringLiteral("fr") << QStringLiteral("HDMI In");
}

void tst_SiteFile::cardNameByLanguage()
{
    QFETCH(QString, hostLanguage);
    QFETCH(QString, language);
    QFETCH(QString, name);
    Model::ConnectorConfig::setHostLanguage(hostLanguage);
    // The host language outlives the site and cleanup() does not reset it here. The guard does so
    // on every way out, including the early return of a failed QVERIFY, so the next row starts
    // without a language.
    const auto resetLanguage = qScopeGuard([] { Model::ConnectorConfig::setHostLanguage(QString()); });
    SiteBuilder site;
    site.addCard(QStringLiteral("output"), 0x30, QStringLiteral("HDMI In"),
        {{QStringLiteral("zh_CN"), QStringLiteral("HDMI-Eingang-zh")}});
    QVERIFY(site.load());
    // value(0) yields a default-constructed card if the list is empty, so a lost card shows up as
    // a wrong name and not as an access out of range.
    QCOMPARE(Model::ConnectorConfig::instance()->outputCards().value(0).CardName(language), name);
}

// Each row pairs a document with a part of the error it must cause. A row should hold a single
// mistake, otherwise the result depends on which check comes first.
void tst_SiteFile::malformedSite_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("message");

    // Deliberately left without its closing brace, so that a row can add keys before closing the
    // object. Rows that use it get a device with valid required keys and can fail only on what
    // they add.
    const QByteArray device = R"({"description": "A", "ip": "127.0.0.1", "sn": "SN1", "modelId": 16)";
    // In the third line the brace is in column 5, the key in columns 6 to 9 and the quote of the
    // value in column 11. The parser has just passed that quote when it misses the colon, hence
    // column 12.
    QTest::newRow("not JSON") << QByteArray("{\n  \"devices\": [\n    {\"ip\" \"x\"}")
                              << QStringLiteral(":3:12: missing name separator");
    QTest::newRow("empty file") << QByteArray() << QStringLiteral(":1:1: ");
    QTest::newRow("description beyond 4096 characters")
        << QByteArray(R"({"devices": [{"ip": "127.0.0.1", "sn": "SN1", "modelId": 16, "description": ")")
            + QByteArray(4097, 'd') + "\"}]}"
        << QStringLiteral(": devices[0].description: longer than the limit of 4096 characters");
    // One byte over the limit. Blanks alone are no valid JSON either, so getting the size message
    // proves that the size is checked before parsing.
    QTest::newRow("larger than 16 MiB") << QByteArray(
        16 * 1024 * 1024 + 1, ' ') << QStringLiteral(": the site file is larger than the limit of 16 MiB");
    QTest::newRow("top level array") << QByteArray("[]")
                                     << QStringLiteral("site.json: the site must be a JSON object");
    QTest::newRow("no devices") << QByteArray("{}")
                                << QStringLiteral("site.json: devices: missing required key");
    QTest::newRow("device not an object") << QByteArray(R"({"devices": [3]})")
                                          << QStringLiteral("devices[0]: expected an object, found a number");
    QTest::newRow("missing sn") << QByteArray(
        R"({"devices": [{"description": "A", "ip": "1", "modelId": 1}]})")
                                << QStringLiteral("devices[0].sn: missing required key");
    // The address is a single blank, so text made of white space counts as empty.
    QTest::newRow("empty ip") << QByteArray(
        R"({"devices": [{"description": "A", "ip": " ", "sn": "S", "modelId": 1}]})")
                              << QStringLiteral("devices[0].ip: must not be empty");
    // A string is not wrong in itself, since "2" is accepted as a slot type elsewhere in these
    // tests. This one fails because it does not read as an integer.
    QTest::newRow("slot type a string")
        << QByteArray(
               R"({"devices": [)" + device + R"(, "slots": [{"type": "two", "pos": 1, "modelId": 1}]}]})")
        << QStringLiteral("devices[0].slots[0].type: expected an integer from 0 to 255, found \"two\"");
    // A fraction is refused, not rounded. Positions end at 254, one short of the range for types.
    QTest::newRow("fractional pos")
        << QByteArray(
               R"({"devices": [)" + device + R"(, "slots": [{"type": 2, "pos": 1.5, "modelId": 1}]}]})")
        << QStringLiteral("devices[0].slots[0].pos: expected an integer from 0 to 254, found 1.5");
    // Stored unchecked in 16 bits, 70000 would wrap to 70000 - 65536 = 4464 and pass for another
    // model.
    QTest::newRow("model id out of range")
        << QByteArray(R"({"devices": [{"description": "A", "ip": "1", "sn": "S", "modelId": 70000}]})")
        << QStringLiteral("devices[0].modelId: expected an integer from 0 to 65535, found 70000");
    QTest::newRow("hex model id")
        << QByteArray(R"({"devices": [{"description": "A", "ip": "1", "sn": "S", "modelId": "0xZZ"}]})")
        << QStringLiteral("devices[0].modelId: expected an integer from 0 to 65535, found \"0xZZ\"");
    // Type and model id differ between the two slots, so the position alone decides that they
    // clash.
    QTest::newRow("duplicate slot") << QByteArray(R"({"devices": [)" + device
        + R"(, "slots": [{"type": 2, "pos": 1, "modelId": 1}, {"type": 3, "pos": 1, "modelId": 2}]}]})")
                                    << QStringLiteral("devices[0].slots[1].pos: slot 1 is already used by "
                                                      "devices[0].slots[0]");
    QTest::newRow("duplicate id") << QByteArray(R"({"devices": [)" + device
        + R"(, "id": 2}, {"description": "B", "ip": "2", "sn": "S2", "modelId": 16, "id": 2}]})")
                                  << QStringLiteral("devices[1].id: id 2 is already used by devices[0]");
    // It is the pair of ip and sn that must be unique. Many devices may share an ip if their
    // serial numbers differ, as defaultIdsOfManyDevices() relies on.
    QTest::newRow("duplicate address")
        << QByteArray(R"({"devices": [)" + device + R"(}, )" + device + R"(}]})")
        << QStringLiteral("devices[1]: ip 127.0.0.1 with sn SN1 is already used by devices[0]");
    QTest::newRow("two active devices") << QByteArray(R"({"devices": [)" + device
        + R"(, "active": true}, {"description": "B", "ip": "2", "sn": "S2", "modelId": 17, "active": true}]})")
                                        << QStringLiteral(
                                               "devices[1].active: another device is already active");
    // Configurations are kept per model id, so devices of one model must agree. Leaving config out
    // is no exemption: the second device then stands for the defaults, which differ from an
    // upgradeMode of 1.
    QTest::newRow("conflicting model config") << QByteArray(R"({"devices": [)" + device
        + R"(, "config": {"upgradeMode": 1}}, {"description": "B", "ip": "2", "sn": "S2", "modelId": 16}]})")
                                              << QStringLiteral(
                                                     "devices[1].config: differs from the configuration of "
                                                     "another device of model id 16");
    // The limit depends on the block: a backplane takes two pairs, while main control and output
    // cards take more. Empty pair objects count too.
    QTest::newRow("too many pairs") << QByteArray(
        R"({"devices": [)" + device + R"(, "firmware": {"backplane": {"pairs": [{}, {}, {}]}}}]})")
                                    << QStringLiteral(
                                           "devices[0].firmware.backplane.pairs: at most 2 pairs, found 3");
    // versionPair is an index from 0, so with two pairs the highest valid value is 1.
    QTest::newRow("version carried by a pair beyond the block's")
        << QByteArray(R"({"devices": [)" + device + R"(, "firmware": {"backplane": {"versionPair": 2}}}]})")
        << QStringLiteral(
               "devices[0].firmware.backplane.versionPair: expected an integer from 0 to 1, found 2");
    QTest::newRow("card version without pos")
        << QByteArray(R"({"devices": [)" + device + R"(, "firmware": {"inputCards": [{"modelId": 1}]}}]})")
        << QStringLiteral("devices[0].firmware.inputCards[0].pos: missing required key");
    QTest::newRow("unknown fail label")
        << QByteArray(R"({"devices": [)" + device
               + R"(, "faults": {"load": [{"failComponent": {"label": "GPU"}}]}}]})")
        << QStringLiteral("devices[0].faults.load[0].failComponent.label: unknown file label \"GPU\"");
    // A percentage says when to fail but not which component, so one of the two identifying keys
    // is required.
    QTest::newRow("fail component without type")
        << QByteArray(R"({"devices": [)" + device
               + R"(, "faults": {"load": [{"failComponent": {"atPercent": 5}}]}}]})")
        << QStringLiteral("devices[0].faults.load[0].failComponent: needs a programType or a label");
    QTest::newRow("percent out of range")
        << QByteArray(R"({"devices": [)" + device + R"(, "faults": {"load": [{"stallAtPercent": 120}]}}]})")
        << QStringLiteral("devices[0].faults.load[0].stallAtPercent: expected a number from 0 to 100");
    // The spelling matters: the part is backPlane with a capital P, whereas the firmware key of
    // the same device is backplane.
    QTest::newRow("network fail section in no group")
        << QByteArray(R"({"devices": [)" + device
               + R"(, "faults": {"network": {"failSection": {"part": "audio", "code": 17}}}}]})")
        << QStringLiteral("devices[0].faults.network.failSection.part: expected one of mainControl, "
                          "backPlane, inputCard, outputCard, found \"audio\"");
    QTest::newRow("network fail section without code")
        << QByteArray(R"({"devices": [)" + device + R"(, "faults": {"network": {"failSection": {}}}}]})")
        << QStringLiteral("devices[0].faults.network.failSection.code: missing required key");
    // The lowest accepted status is 100. The 0 that networkDeviceBehaviour() sees for an unset
    // status is therefore a value no site can write.
    QTest::newRow("network upload status 99")
        << QByteArray(R"({"devices": [)" + device + R"(, "faults": {"network": {"uploadStatus": 99}}}]})")
        << QStringLiteral("devices[0].faults.network.uploadStatus: expected an integer from 100 to 999");
    QTest::newRow("timing not an object")
        << QByteArray(R"({"timing": [], "devices": []})")
        << QStringLiteral("site.json: timing: expected an object, found an array");
    QTest::newRow("zero rate")
        << QByteArray(R"({"timing": {"bytesPerSecond": 0}, "devices": []})")
        << QStringLiteral("timing.bytesPerSecond: expected an integer from 1 to 1073741824, found 0");
    // Beyond it a simulated network device would write a section in no time: a division by zero.
    QTest::newRow("section rate beyond 100000")
        << QByteArray(R"({"timing": {"sectionRate": 200000}, "devices": []})")
        << QStringLiteral("timing.sectionRate: expected an integer from 1 to 100000, found 200000");
    // Zero is refused for the poll interval, although restartMs accepts it. The upper limit of
    // both is 600000 ms, ten minutes.
    QTest::newRow("poll interval of 0")
        << QByteArray(R"({"timing": {"pollIntervalMs": 0}, "devices": []})")
        << QStringLiteral("timing.pollIntervalMs: expected an integer from 1 to 600000, found 0");
    QTest::newRow("loader pauses beyond their length")
        << QByteArray(R"({"timing": {"loaderPausePercent": 101}, "devices": []})")
        << QStringLiteral("timing.loaderPausePercent: expected an integer from 0 to 100, found 101");
    QTest::newRow("restart beyond ten minutes")
        << QByteArray(R"({"timing": {"restartMs": 600001}, "devices": []})")
        << QStringLiteral("timing.restartMs: expected an integer from 0 to 600000, found 600001");
    QTest::newRow("device id beyond 255")
        << QByteArray(R"({"devices": [)" + device + R"(, "id": 256}]})")
        << QStringLiteral("devices[0].id: expected an integer from 0 to 255, found 256");
    // The second device is at index 1 and so gets the default 1 + 1 = 2, which the first has
    // claimed explicitly. The message explains the default because the user never wrote that id
    // for this device.
    QTest::newRow("default id clashes with an explicit one")
        << QByteArray(R"({"devices": [)" + device
               + R"(, "id": 2}, {"description": "B", "ip": "2", "sn": "S2", "modelId": 16}]})")
        << QStringLiteral("devices[1]: has no id, and the default id 2 (its position + 1) is already used by "
                          "devices[0]");
    // The reverse case: the first device takes the default 0 + 1 = 1, and the explicit 1 of the
    // second collides with it. Defaults are thus protected whichever device comes first.
    QTest::newRow("explicit id clashes with a default one")
        << QByteArray(R"({"devices": [)" + device
               + R"(}, {"description": "B", "ip": "2", "sn": "S2", "modelId": 16, "id": 1}]})")
        << QStringLiteral(
               "devices[1].id: id 1 is already used by devices[0], as its default id (its position + 1)");
    QTest::newRow("card without name") << QByteArray(R"({"cards": {"exp": [{"modelId": 3}]}, "devices": []})")
                                       << QStringLiteral("cards.exp[0].name: missing required key");
    // The language code becomes the last part of the path, so the error points at the one
    // translation that is wrong.
    QTest::newRow("localized name a number")
        << QByteArray(
               R"({"cards": {"aux": [{"modelId": 3, "name": "A", "names": {"de": 1}}]}, "devices": []})")
        << QStringLiteral("cards.aux[0].names.de: expected a string, found a number");
}

// Checks the start of the error apart from the rest, so that a row may give just the telling part
// of the message and the source name is still verified for all of them.
void tst_SiteFile::malformedSite()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, message);
    QString error;
    QVERIFY(!Model::SiteFile::loadData(json, QStringLiteral("site.json"), &error));
    QVERIFY2(error.startsWith(QLatin1String("site.json")), qPrintable(error));
    QVERIFY2(error.contains(message), qPrintable(error));
}

// Integers may be written as strings, in decimal or in hex with either letter case. An unknown key
// is no error: the load succeeds and leaves a warning.
void tst_SiteFile::hexIntegersAndUnknownKeys()
{
    const QByteArray json
        = R"({"devices": [{"description": "A", "ip": "127.0.0.1", "sn": "SN1", "modelId": "0x784c",
        "colour": "red", "slots": [{"type": "2", "pos": 3, "modelId": "0x1A"}]}]})";
    // Has to come before the load. Qt Test then swallows this exact warning, and fails the test if
    // it never appears.
    QTest::ignoreMessage(QtWarningMsg, "site.json: devices[0].colour: unknown key, ignored");
    QString error;
    QVERIFY2(Model::SiteFile::loadData(json, QStringLiteral("site.json"), &error), qPrintable(error));
    const auto pDevice = Model::DeviceList::instance()->getDevices().at(0);
    QCOMPARE(pDevice->getModelID(), quint16(0x784C));
    QCOMPARE(pDevice->getSlots().at(0)->getType(), 2);
    QCOMPARE(pDevice->getSlots().at(0)->getModelId(), quint16(0x1A));
}

// A load is all or nothing: after a refused document the earlier devices, the active device and
// the simulated side are all still there.
void tst_SiteFile::failedLoadKeepsPreviousSite()
{
    SiteBuilder site;
    site.addDevice(QStringLiteral("Processor A"), QStringLiteral("127.0.0.1"), QStringLiteral("SN1"))
        .set(QStringLiteral("active"), true);
    QVERIFY(site.load());

    QString error;
    QVERIFY(!Model::SiteFile::loadData("{\"devices\": 1}", QStringLiteral("bad.json"), &error));
    QCOMPARE(Model::DeviceList::instance()->getDevices().size(), 1);
    QVERIFY(Model::object_brige::instance()->activeDevice());
    QCOMPARE(Model::SiteFile::simulatedDevices().size(), 1);
}

// A second load replaces the first site and does not add to it. The new site names no active
// device, so the old one must not linger as active.
void tst_SiteFile::loadReplacesAndClearEmpties()
{
    SiteBuilder first;
    first.addDevice(QStringLiteral("Old"), QStringLiteral("127.0.0.1"), QStringLiteral("SN1"))
        .set(QStringLiteral("active"), true);
    QVERIFY(first.load());
    // Taken now, while the old device is still in the list, because it is needed after the second
    // load has replaced that site.
    const QString oldText = Model::DeviceList::instance()->getDevices().at(0)->getDeviceText();

    SiteBuilder second;
    second.addDevice(QStringLiteral("New"), QStringLiteral("127.0.0.2"), QStringLiteral("SN2"));
    QVERIFY(second.load());
    QCOMPARE(Model::DeviceList::instance()->getDevices().size(), 1);
    QCOMPARE(Model::DeviceList::instance()->getDevices().at(0)->getDeviceInfo(), QStringLiteral("New"));
    QVERIFY(!Model::object_brige::instance()->activeDevice());
    QVERIFY(!Model::SiteFile::simulatedDevice(oldText));

    // Called here explicitly and once more by cleanup(), so clear() must also cope with a state
    // that is already empty.
    Model::SiteFile::clear();
    QVERIFY(Model::DeviceList::instance()->getDevices().isEmpty());
    QVERIFY(Model::SiteFile::simulatedDevices().isEmpty());
    QVERIFY(!Model::ConnectorConfig::instance());
}

// Only the path in front is compared; the reason behind it is left open.
void tst_SiteFile::missingFile()
{
    QString error;
    QVERIFY(!Model::SiteFile::load(QStringLiteral("/nonexistent/site.json"), &error));
    QVERIFY2(error.startsWith(QLatin1String("/nonexistent/site.json: ")), qPrintable(error));
}

// The window is longer than the restart it covers: with a restart of 3000 ms it is 8000 ms, so
// 5000 ms remain for the device to be back.
void tst_SiteFile::restartWindowFollowsTheRestartTime()
{
    SiteBuilder site;
    site.addDevice(QStringLiteral("Processor B"), QStringLiteral("127.0.0.2"), QStringLiteral("SN2"));
    site.timing(QStringLiteral("restartMs"), 3000);
    QVERIFY(site.load());
    QCOMPARE(OperationAdapter::instance()->restartWindowMs(), 8000);
}

// The host's own pace: its progress polls, its patience with a silent device, the loader's pauses;
// a site without them gives the host its defaults back.
void tst_SiteFile::hostTimingReachesTheHost()
{
    SiteBuilder site;
    site.addDevice(QStringLiteral("Processor B"), QStringLiteral("127.0.0.2"), QStringLiteral("SN2"));
    site.timing(QStringLiteral("pollIntervalMs"), 50)
        .timing(QStringLiteral("silenceLimitMs"), 700)
        .timing(QStringLiteral("loaderPausePercent"), 0);
    QVERIFY(site.load());
    QCOMPARE(OperationAdapter::instance()->pollIntervalMs(), 50);
    QCOMPARE(OperationAdapter::instance()->silenceLimitMs(), 700);
    // Fetched once and used again after the second load, so the loader must be the same object
    // across loads and take the new pace while it exists.
    KQ::Load::NLoadprogram *pLoader = OperationInterface::instance()->loadProgramInstance();
    QVERIFY(pLoader);
    // The percentage reaches the loader as a factor: 0 percent becomes 0.0, which removes its
    // pauses, and the default further down is 1.0, their full length.
    QCOMPARE(pLoader->timeScale(), 0.0);

    SiteBuilder plain;
    plain.addDevice(QStringLiteral("Processor B"), QStringLiteral("127.0.0.2"), QStringLiteral("SN2"));
    QVERIFY(plain.load());
    QCOMPARE(OperationAdapter::instance()->pollIntervalMs(), 1000);
    QCOMPARE(OperationAdapter::instance()->silenceLimitMs(), 30000);
    QCOMPARE(pLoader->timeScale(), 1.0);
}

// Checks that the network faults arrive unchanged in the options of the device that lists them,
// and that its neighbour keeps the neutral values.
void tst_SiteFile::networkDeviceBehaviour()
{
    // sectionRate belongs to the whole site, so both devices must show it as ratePerSecond 400.
    // The faults belong to the first device alone. The code is a hex string, 0x21 being 33, and
    // result may be negative.
    const QByteArray json = R"({"timing": {"sectionRate": 400}, "devices": [
        {"description": "B", "ip": "127.0.0.2", "sn": "SN2", "modelId": 16, "networkSimulator": true,
         "faults": {"network": {"failSection": {"part": "inputCard", "code": "0x21", "atRate": 40, "result": -5},
                                "uploadStatus": 503, "uploadReset": true, "uploadStall": true, "pollDelayMs": 2000,
                                "resetPoll": 2, "notJsonPoll": 3, "neverEnd": true}}},
        {"description": "C", "ip": "127.0.0.3", "sn": "SN3", "modelId": 16}]})";
    QString error;
    QVERIFY2(Model::SiteFile::loadData(json, QStringLiteral("site.json"), &error), qPrintable(error));
    const DeviceSim::SimulatorOptions faulty = Model::SiteFile::simulatedDevices().at(0)->behaviour().network;
    QCOMPARE(faulty.ratePerSecond, 400);
    QCOMPARE(faulty.failSection.part, QStringLiteral("inputCard"));
    QCOMPARE(faulty.failSection.code, 0x21);
    QCOMPARE(faulty.failSection.atRate, 40);
    QCOMPARE(faulty.failSection.result, -5);
    QCOMPARE(faulty.uploadStatus, 503);
    QVERIFY(faulty.bUploadReset);
    QVERIFY(faulty.bUploadStall);
    QCOMPARE(faulty.pollDelayMs, 2000);
    QCOMPARE(faulty.resetPoll, 2);
    QCOMPARE(faulty.notJsonPoll, 3);
    QVERIFY(faulty.bNeverEnd);

    const DeviceSim::SimulatorOptions plain = Model::SiteFile::simulatedDevices().at(1)->behaviour().network;
    QCOMPARE(plain.ratePerSecond, 400);
    // Without a faults object the section code is -1, as 0 upwards could be real codes, and the
    // upload status and reset poll are 0.
    QCOMPARE(plain.failSection.code, -1);
    QCOMPARE(plain.uploadStatus, 0);
    QVERIFY(!plain.bUploadReset);
    QCOMPARE(plain.resetPoll, 0);
}

// A 50 MB description once took gigabytes and minutes; the file is refused before it is read.
void tst_SiteFile::largeSiteRefused()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("site.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write("{\"devices\": [{\"ip\": \"127.0.0.1\", \"sn\": \"SN1\", \"description\": \"") > 0);
    // Grows the file to 50 MB without writing that much data. The JSON is left unfinished, so a
    // load that went on to parse it would end in a syntax error and not in the size message.
    QVERIFY(file.resize(50 * 1024 * 1024));
    file.close();

    QString error;
    // Said once, to the caller that asked for the reason, not also to the log.
    static int nWarnings = 0;
    // The counter is static because a message handler is a plain function pointer and its lambda
    // can capture nothing. A static keeps its value between calls, hence the reset.
    nWarnings = 0;
    const QtMessageHandler previous
        = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &) {
              nWarnings += type == QtWarningMsg;
          });
    // The result is stored and checked later: a failing QVERIFY returns at once and would leave
    // the counting handler installed for the remaining tests.
    const bool bLoaded = Model::SiteFile::load(path, &error);
    qInstallMessageHandler(previous);
    QVERIFY(!bLoaded);
    QCOMPARE(nWarnings, 0);
    QCOMPARE(error, path + QStringLiteral(": the site file is larger than the limit of 16 MiB"));
    QVERIFY(Model::DeviceList::instance()->getDevices().isEmpty());
}

void tst_SiteFile::defaultIdsOfManyDevices_data()
{
    QTest::addColumn<int>("nDevices");
    QTest::addColumn<QString>("message");
    // The last default that fits: index 254 gives id 255, the largest value of a quint8.
    QTest::newRow("255 devices take the ids 1 to 255") << 255 << QString();
    // The 256th once wrapped round to id 0 and the 257th clashed with an id nobody wrote.
    QTest::newRow("the 256th device has no id left")
        << 300
        << QStringLiteral("site.json: devices[255]: has no id, and the default id 256 (its position + 1) is "
                          "beyond 255: give it an id from 0 to 255");
}

// Builds devices that differ in description and serial number, without ids, so that each must take
// its position + 1. The shared ip and model id cause no clash, since sn is unique and no
// configuration is given.
void tst_SiteFile::defaultIdsOfManyDevices()
{
    QFETCH(int, nDevices);
    QFETCH(QString, message);
    QJsonArray devices;
    for (int i = 0; i < nDevices; ++i)
        devices.append(QJsonObject {{QStringLiteral("description"), QStringLiteral("Processor %1").arg(i)},
            {QStringLiteral("ip"), QStringLiteral("127.0.0.1")},
            {QStringLiteral("sn"), QStringLiteral("SN%1").arg(i)}, {QStringLiteral("modelId"), 16}});
    const QByteArray json = QJsonDocument(QJsonObject {{QStringLiteral("devices"), devices}}).toJson();

    QString error;
    const bool bLoaded = Model::SiteFile::loadData(json, QStringLiteral("site.json"), &error);
    // Compared before the result so that an unexpected refusal shows its text. For an accepted
    // site the error must stay empty, which the next line uses to derive the expected result.
    QCOMPARE(error, message);
    QCOMPARE(bLoaded, message.isEmpty());
    if (bLoaded)
        QCOMPARE(Model::DeviceList::instance()->getDevices().constLast()->getId(), quint8(255));
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_SiteFile)
#include "tst_sitefile.moc"
