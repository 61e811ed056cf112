/*
 * Looks up icons by name and theme and checks that they really render. The table covers known
 * names, and one row asks for a theme without the image, which must fall back to the default one.
 * An unknown name must give a null icon and a warning.
 */
#include <widgets/icon.h>

#include <QStandardPaths>
#include <QTest>

using Zephon::Utils::Icon;

class tst_Icon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void ownImagesAreDrawable_data();
    void ownImagesAreDrawable();
    void unknownNameIsNullWithWarning();
};

void tst_Icon::ownImagesAreDrawable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QSize>("size");

    const QSize navigation(32, 32);
    QTest::newRow("firmwareupgrade") << QStringLiteral("firmwareupgrade") << QString() << navigation;
    QTest::newRow("firmwareupgrade_hover_normal")
        << QStringLiteral("firmwareupgrade_hover_normal") << QString() << navigation;
    QTest::newRow("device_overview") << QStringLiteral("device_overview") << QString() << navigation;
    QTest::newRow("device_overview_hover_normal")
        << QStringLiteral("device_overview_hover_normal") << QString() << navigation;
    QTest::newRow("icon_null_update_2x")
        << QStringLiteral("icon_null_update_2x") << QString() << QSize(45, 60);
    QTest::newRow("waiting") << QStringLiteral("waiting") << QString() << QSize(48, 48);
    QTest::newRow("theme without the image falls back to default")
        << QStringLiteral("firmwareupgrade") << QStringLiteral("dark") << navigation;
}

void tst_Icon::ownImagesAreDrawable()
{
    QFETCH(QString, name);
    QFETCH(QString, theme);
    QFETCH(QSize, size);

    const QIcon icon = Icon::fromTheme(name, theme);

    QVERIFY(!icon.isNull());
    const QImage image = icon.pixmap(size).toImage();
    // QIcon::pixmap() may return less than the requested size, so this fails if the image cannot
    // fill it.
    QCOMPARE(image.size(), size);
    // A transparent image would mean the picture was not rendered at all.
    bool bPainted = false;
    // Both loops test the flag, so the first pixel with any opacity ends the search.
    for (int y = 0; y < image.height() && !bPainted; ++y) {
        for (int x = 0; x < image.width() && !bPainted; ++x) {
            bPainted = qAlpha(image.pixel(x, y)) > 0;
        }
    }
    QVERIFY(bPainted);
}

void tst_Icon::unknownNameIsNullWithWarning()
{
    // The expected message must be announced before the call that logs it. The test also fails if
    // the warning never comes or its text differs, including the theme name used when none is
    // passed.
    QTest::ignoreMessage(QtWarningMsg, "No image \"no_such_image\" in icon theme \"default\"");
    QVERIFY(Icon::fromTheme(QStringLiteral("no_such_image")).isNull());
}

QTEST_MAIN(tst_Icon)
#include "tst_icon.moc"
