// The baseline of `fwpkg inspect`: one bare QXmlStreamReader pass over a package folder's files,
// found with the package reader's own folder listing (the index, then in each module folder
// named by it the description DataPackageReader picks), with no records made. Prints how many
// modules and elements it read; exit status 0 when all of it was well-formed.
//
// usage: baseline_xmlpass PACKAGE

#include <loadprogram/datapackagereader.h>

#include <QCoreApplication>
#include <QFile>
#include <QXmlStreamReader>

#include <cstdio>

namespace {

struct Pass
{
    int nModules = 0;
    qint64 nElements = 0;
    bool bWellFormed = true;
};

// The module folders named by the index: the text of its root's direct "string" children.
QStringList readIndex(const QString &path, Pass &pass)
{
    QStringList folders;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        pass.bWellFormed = false;
        return folders;
    }
    QXmlStreamReader xml(&file);
    if (xml.readNextStartElement()) {
        while (xml.readNextStartElement()) {
            ++pass.nElements;
            if (xml.name() == QLatin1String("string"))
                folders.append(xml.readElementText(QXmlStreamReader::IncludeChildElements));
            else
                xml.skipCurrentElement();
        }
    }
    pass.bWellFormed = pass.bWellFormed && !xml.hasError();
    return folders;
}

// Reads a whole description, token by token.
void readDescription(const QString &path, Pass &pass)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        pass.bWellFormed = false;
        return;
    }
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement)
            ++pass.nElements;
    }
    pass.bWellFormed = pass.bWellFormed && !xml.hasError();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: baseline_xmlpass PACKAGE\n");
        return 2;
    }
    const QString package = arguments.at(1);
    Pass pass;
    for (const QString &folder : readIndex(package + QStringLiteral("/PackageCfg.xml"), pass)) {
        const QString description
            = KQ::NLoad::DataPackageReader::descriptionPath(package + QLatin1Char('/') + folder);
        if (description.isEmpty())
            continue;
        readDescription(description, pass);
        ++pass.nModules;
    }
    std::printf("%d modules, %lld elements\n", pass.nModules, pass.nElements);
    return pass.bWellFormed ? 0 : 1;
}
