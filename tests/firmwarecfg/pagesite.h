#pragma once

#include "pageprobe.h"

#include <firmwarecfg/logic/packagewriter.h>
#include <firmwarecfg/logic/programtypenames.h>
#include <support/packagebuilder.h>
#include <support/sitebuilder.h>
#include <zephon/scripting/modalanswerer.h>

#include <device/simulateddevice.h>
#include <device/sitefile.h>

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QTest>
#include <QWidget>

// The site the page tests start from: a card catalogue and one active processor whose model has inputs
// in slots 0-3, outputs in 8-11 (MVR 10-11) and expansion slots 12-13.
namespace PageSite {

constexpr int ProcessorModelId = 0x2101;

inline void addCatalogue(SiteBuilder &site)
{
    site.addCard(QStringLiteral("input"), 0x1A, QStringLiteral("HDMI 4K Input"))
        .addCard(QStringLiteral("input"), 0x1B, QStringLiteral("DVI Input"))
        .addCard(QStringLiteral("output"), 0x3A, QStringLiteral("RJ45 Output"))
        .addCard(QStringLiteral("output"), 0x784C, QStringLiteral("Fiber Output"))
        .addCard(QStringLiteral("aux"), 0x60, QStringLiteral("Audio Board"))
        .addCard(QStringLiteral("exp"), 0x70, QStringLiteral("Genlock"));
}

inline SiteBuilder::DeviceEntry &addProcessor(SiteBuilder &site,
    const QString &description = QStringLiteral("Hall A"), const QString &ip = QStringLiteral("127.0.0.1"),
    const QString &sn = QStringLiteral("SN-A"), int nModelId = ProcessorModelId)
{
    return site.addDevice(description, ip, sn, nModelId)
        .config(QStringLiteral("inputFirstSlot"), 0)
        .config(QStringLiteral("inputSlotCount"), 4)
        .config(QStringLiteral("outputFirstSlot"), 8)
        .config(QStringLiteral("outputSlotCount"), 4)
        .config(QStringLiteral("mvrFirstSlot"), 10)
        .config(QStringLiteral("mvrSlotCount"), 2)
        .config(QStringLiteral("expFirstSlot"), 12)
        .config(QStringLiteral("expSlotCount"), 2);
}

// One module per "modelId:LABEL,LABEL" ("0x1A:MCU,FPGA_A"), in a folder named by the model id, each
// label with a small firmware file.
inline void addModules(PackageBuilder &package, const QStringList &modules)
{
    for (const QString &module : modules) {
        const QStringList parts = module.split(QLatin1Char(':'));
        QList<PackageBuilder::File> files;
        for (const QString &label : parts.at(1).split(QLatin1Char(',')))
            files.append({label, label.toLower() + QStringLiteral(".bin"), 16});
        package.addModule(parts.at(0), parts.at(0).toInt(nullptr, 0), QStringLiteral("V1.0"), files);
    }
}

// The image a network-path device takes, with the same "modelId:LABEL,LABEL" modules: the main
// controller's ARM and FPGA in its own card, its Back_ parts in the backplane's (model id + 1),
// every other module a card of its own.
inline bool writeImage(const QString &path, const QStringList &modules)
{
    static const QHash<QString, int> codes {{QStringLiteral("MCU"), 0x11}, {QStringLiteral("MCU_Core"), 0x12},
        {QStringLiteral("Back_MCU"), 0x14}, {QStringLiteral("FPGA"), 0x21}, {QStringLiteral("FPGA_A"), 0x22},
        {QStringLiteral("FPGA_B"), 0x23}, {QStringLiteral("Back_FPGA"), 0x24}, {QStringLiteral("ARM"), 0x51}};
    QJsonArray mainSections;
    QJsonArray backSections;
    QJsonArray cards;
    int nMainModelId = 0;
    for (const QString &module : modules) {
        const QStringList parts = module.split(QLatin1Char(':'));
        const int nModelId = parts.at(0).toInt(nullptr, 0);
        const bool bMain = nModelId == ProcessorModelId;
        QJsonArray sections;
        for (const QString &label : parts.at(1).split(QLatin1Char(','))) {
            const QJsonObject section {{QStringLiteral("code"), codes.value(label)}};
            if (bMain && label.startsWith(QLatin1String("Back_")))
                backSections.append(section);
            else if (bMain)
                mainSections.append(section);
            else
                sections.append(section);
        }
        if (bMain)
            nMainModelId = nModelId;
        else
            cards.append(
                QJsonObject {{QStringLiteral("modelId"), nModelId}, {QStringLiteral("sections"), sections}});
    }
    const auto controllerCard = [](int nModelId, const QJsonArray &sections) {
        return sections.isEmpty() ? QJsonArray()
                                  : QJsonArray {QJsonObject {{QStringLiteral("modelId"), nModelId},
                                      {QStringLiteral("sections"), sections}}};
    };
    const QJsonObject groups {{QStringLiteral("mainControl"), controllerCard(nMainModelId, mainSections)},
        {QStringLiteral("backPlane"), controllerCard(nMainModelId + 1, backSections)},
        {QStringLiteral("inputCard"), cards}, {QStringLiteral("outputCard"), QJsonArray()}};
    QFile file(path);
    return file.open(QIODevice::WriteOnly)
        && file.write(
               FirmwareCfg::Internal::PackageWriter::imageHead(QJsonArray {groups}) + QByteArray("payload"))
        > 0;
}

// "1a@255[MCU,FPGA]=ok" for each transfer the loader made to the site's first device, separated by
// blanks.
inline QString transfers()
{
    QStringList texts;
    for (const KQ::Load::LoadTransfer &transfer : Model::SiteFile::simulatedDevices().value(0)->transfers()) {
        QStringList types;
        for (const KQ::NCDEFINE::enum_ProgramType type : transfer.types)
            types.append(FirmwareCfg::Internal::ProgramTypeNames::name(type));
        texts.append(QStringLiteral("%1@%2[%3]=%4")
                         .arg(transfer.nModelId, 0, 16)
                         .arg(transfer.nSubCardIndex)
                         .arg(types.join(QLatin1Char(',')),
                             transfer.bResult ? QStringLiteral("ok") : QStringLiteral("fail")));
    }
    return texts.join(QLatin1Char(' '));
}

// Shows the page and lets its deferred activation run, as entering the mode does.
template<class Page> void showAndActivate(Page &page)
{
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.activate();
    QTest::qWait(0);
    QCoreApplication::processEvents();
}

// Presses the page's "Browse" and chooses the package folder in the dialog, as an operator does.
inline void browse(QWidget &page, const QString &packagePath)
{
    QPushButton *pBrowse = PageProbe::browseButton(page);
    QVERIFY(pBrowse);
    ModalAnswerer answerer;
    answerer.fillFileDialog(packagePath);
    pBrowse->click();
    QVERIFY2(answerer.answered(), qPrintable(answerer.errorString()));
}

} // namespace PageSite
