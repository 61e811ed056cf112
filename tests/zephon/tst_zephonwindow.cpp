/*
 * Drives a real MainWindow inside the test process, through the mode manager, the centre area and
 * the static ICore calls, and checks what its widgets show. initTestCase() installs the shared
 * core once. For each test init() then registers two modes and builds a new window, and cleanup()
 * takes both away. The modes, the site and the core live as long as the test object, so a test
 * that changes one of them has to put it back.
 */
#include <zephon/host/mainwindow.h>
#include <zephon/host/navigationbutton.h>
#include <zephon/host/navigationpanel.h>
#include <zephon/host/sitesession.h>
#include <zephon/host/zephoncore.h>

#include <core/icore.h>
#include <core/isettingcfgmode.h>
#include <core/modemanager.h>
#include <core/settingcfgmodemanager.h>
#include <extensionsystem/pluginmanager.h>
#include <widgets/icenterwidget.h>
#include <widgets/waitingdialog.h>

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolBar>
#include <QtTest>

using namespace Zephon::Host;

namespace {
QIcon colourIcon(Qt::GlobalColor colour)
{
    // QPixmap needs a running GUI application, so icons may be made only after it exists. The
    // modes below are members of the test object and not globals, which ensures this.
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

QRgb colourOf(const QIcon &icon)
{
    // The icons are filled with one colour, so a pixel in the middle stands for the whole icon.
    return icon.pixmap(16, 16).toImage().pixel(8, 8);
}

// A mode whose icon colour tells the state of its navigation entry: red at rest, green under the
// pointer, blue when selected. The plain icon is grey, so an entry that ignored the state icons
// would match none of these.
class TestMode : public SettingCfg::ISettingCfgMode
{
public:
    TestMode(const char *id, int nPriority)
    {
        setId(KQ::Utils::Id(id));
        setPriority(nPriority);
        setDisplayName(QString::fromLatin1(id));
        setToolTip(QStringLiteral("Switch to %1").arg(QString::fromLatin1(id)));
        setIcon(colourIcon(Qt::gray));
        addStateIcon(0, colourIcon(Qt::red));
        addStateIcon(1, colourIcon(Qt::green));
        addStateIcon(2, colourIcon(Qt::blue));
    }
};

// Finds an entry by the text it shows at the moment, so a renamed mode is no longer found under
// its old name. Returns nullptr when no entry matches.
NavigationButton *buttonFor(MainWindow &window, const QString &text)
{
    for (NavigationButton *pButton : window.navigationPanel()->buttons()) {
        if (pButton->text() == text)
            return pButton;
    }
    return nullptr;
}
} // namespace

// Qt Test calls init() before and cleanup() after each test function, so every test starts with
// its own window and no mode carried over from the one before.
class tst_ZephonWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void navigationFollowsTheModes();
    void navigationEntryStates();
    void clickingAnEntryMakesItsModeCurrent();
    void centreAreaFollowsTheModeManager();
    void statusMessages();
    void locksAndWaitingIndicator();

private:
    // Members are destroyed in reverse order, so the core and the site outlive the window, which
    // is declared after them.
    ZephonCore core {QStringLiteral("en"), QString()};
    SiteSession site;
    std::unique_ptr<MainWindow> pWindow;
    TestMode first {"First", 20};
    TestMode second {"Second", 10};
};

void tst_ZephonWindow::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    KQ::ExtensionSystem::PluginManager::instance();
    // From here on the static ICore calls reach this core, which must therefore stay alive for the
    // whole run.
    Core::ICore::setImplementation(&core);
}

void tst_ZephonWindow::init()
{
    // The mode of lower priority is added first, so that the order of the entries cannot come
    // right merely because the modes were added in that order.
    SettingCfg::SettingCfgModeManager::instance()->addMode(&second);
    SettingCfg::SettingCfgModeManager::instance()->addMode(&first);
    // The modes are already registered at this point, so the window has to pick up existing ones
    // and not only later additions.
    pWindow = std::make_unique<MainWindow>(site);
    core.setMainWindow(pWindow.get());
    pWindow->show();
    // Positions and visibility are checked later, which needs a window that is really on the
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(pWindow.get()));
}

void tst_ZephonWindow::cleanup()
{
    // The modes go while the window still exists. After navigationFollowsTheModes() the second
    // mode is already gone, and it is removed here once more.
    SettingCfg::SettingCfgModeManager::instance()->removeMode(&first);
    SettingCfg::SettingCfgModeManager::instance()->removeMode(&second);
    // Does nothing when the test has destroyed the window itself, as
    // centreAreaFollowsTheModeManager() does.
    pWindow.reset();
}

void tst_ZephonWindow::navigationFollowsTheModes()
{
    const QList<NavigationButton *> buttons = pWindow->navigationPanel()->buttons();
    QCOMPARE(buttons.size(), 2);
    NavigationButton *pFirst = buttonFor(*pWindow, QStringLiteral("First"));
    NavigationButton *pSecond = buttonFor(*pWindow, QStringLiteral("Second"));
    QVERIFY(pFirst && pSecond);
    // Higher priority first.
    QVERIFY(pFirst->y() < pSecond->y());
    QCOMPARE(pFirst->toolTip(), QStringLiteral("Switch to First"));

    first.setDisplayName(QStringLiteral("Erste"));
    // The same button object changes its text at once, so a rename neither replaces the entry nor
    // waits for the event loop.
    QCOMPARE(pFirst->text(), QStringLiteral("Erste"));
    // The mode is shared by all tests, and the others look for its entry under this name.
    first.setDisplayName(QStringLiteral("First"));

    SettingCfg::SettingCfgModeManager::instance()->removeMode(&second);
    QCOMPARE(pWindow->navigationPanel()->buttons().size(), 1);
}

void tst_ZephonWindow::navigationEntryStates()
{
    auto *pModes = SettingCfg::SettingCfgModeManager::instance();
    QVERIFY(pModes->activateMode(second.id()));
    NavigationButton *pFirst = buttonFor(*pWindow, QStringLiteral("First"));
    NavigationButton *pSecond = buttonFor(*pWindow, QStringLiteral("Second"));
    QVERIFY(pSecond->isChecked());
    QVERIFY(!pFirst->isChecked());
    // The selected entry shows state icon 2 and the other one icon 0; the next steps bring up icon
    // 1.
    QCOMPARE(colourOf(pSecond->icon()), QColor(Qt::blue).rgb());
    QCOMPARE(colourOf(pFirst->icon()), QColor(Qt::red).rgb());

    // Sent directly, so the result does not depend on where the real pointer is, and the state has
    // changed when sendEvent() returns.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(pFirst, &enter);
    QCOMPARE(pFirst->state(), NavigationButton::Hovered);
    QCOMPARE(colourOf(pFirst->icon()), QColor(Qt::green).rgb());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(pFirst, &leave);
    QCOMPARE(colourOf(pFirst->icon()), QColor(Qt::red).rgb());
}

void tst_ZephonWindow::clickingAnEntryMakesItsModeCurrent()
{
    auto *pModes = SettingCfg::SettingCfgModeManager::instance();
    NavigationButton *pFirst = buttonFor(*pWindow, QStringLiteral("First"));
    NavigationButton *pSecond = buttonFor(*pWindow, QStringLiteral("Second"));
    QTest::mouseClick(pFirst, Qt::LeftButton);
    QCOMPARE(pModes->currentMode(), first.id());
    QTest::mouseClick(pSecond, Qt::LeftButton);
    QCOMPARE(pModes->currentMode(), second.id());
    // Selecting one entry must release the other.
    QVERIFY(!pFirst->isChecked());
    // A click on the current entry keeps it selected.
    QTest::mouseClick(pSecond, Qt::LeftButton);
    // A plain checkable button would be switched off by this second click, leaving no entry
    // selected.
    QVERIFY(pSecond->isChecked());
}

void tst_ZephonWindow::centreAreaFollowsTheModeManager()
{
    const KQ::Utils::Id id("Test.Central");
    auto pPage = std::make_unique<Zephon::Widgets::ICenterWidget>(id);
    // addCenterWidget() is given nothing but the id, so the page has to be registered before it
    // can be found.
    KQ::ExtensionSystem::PluginManager::addObject(pPage.get());
    // Found by its object name; renaming the widget in the window makes this a null pointer.
    auto *pCentre = pWindow->findChild<QStackedWidget *>(QStringLiteral("CenterArea"));
    QVERIFY(pCentre);

    QVERIFY(Core::ModeManager::addCenterWidget(id));
    QVERIFY(Core::ModeManager::setActivateCenterWidget(id));
    QCOMPARE(pCentre->currentWidget(), pPage.get());

    QVERIFY(Core::ModeManager::removeCenterWidget(id));
    QCOMPARE(pCentre->indexOf(pPage.get()), -1);
    // Without a parent the page belongs to pPage alone again, and the window cannot delete it.
    QCOMPARE(pPage->parent(), nullptr);

    // A page still shown when the window goes stays with its owner.
    QVERIFY(Core::ModeManager::addCenterWidget(id));
    QVERIFY(Core::ModeManager::setActivateCenterWidget(id));
    // Becomes null if the page is destroyed. Should the window delete its shown page, pPage would
    // later delete it a second time.
    QPointer<Zephon::Widgets::ICenterWidget> pGuard = pPage.get();
    pWindow.reset();
    QVERIFY(pGuard);
    // The mode manager must also cope with removing a page whose window is gone.
    Core::ModeManager::removeCenterWidget(id);
    // Has to come before the end of the test, where pPage deletes the page and a registered
    // pointer would be left dangling.
    KQ::ExtensionSystem::PluginManager::removeObject(pPage.get());
}

void tst_ZephonWindow::statusMessages()
{
    // Connected before the first message, because the count at the end covers them all.
    QSignalSpy shown(pWindow.get(), &MainWindow::statusMessageShown);
    Core::ICore::showStatusBarMsg(QStringLiteral("Upgrade failed"), Qt::red, 0);
    QCOMPARE(pWindow->statusMessage(), QStringLiteral("Upgrade failed"));
    auto *pLabel = pWindow->statusBar()->findChild<QLabel *>();
    QVERIFY(pLabel);
    // name() gives the colour as "#ff0000", and the label's style sheet must contain it in that
    // form.
    QVERIFY(pLabel->styleSheet().contains(QColor(Qt::red).name()));

    Core::ICore::showNormalStatusBarMsg(QString(), 0);
    QVERIFY(pWindow->statusMessage().isEmpty());

    // This message clears itself after 50 ms. QTRY_VERIFY runs the event loop while it waits,
    // which the timer needs in order to fire.
    Core::ICore::showStatusBarMsg(QStringLiteral("Briefly"), Qt::green, 50);
    QCOMPARE(pWindow->statusMessage(), QStringLiteral("Briefly"));
    QTRY_VERIFY(pWindow->statusMessage().isEmpty());

    // Every message is announced as shown, the clearing one too; the time-out's clearing is not one.
    QCOMPARE(shown.count(), 3);
    QCOMPARE(shown.at(0).at(0).toString(), QStringLiteral("Upgrade failed"));
    QCOMPARE(shown.at(0).at(1).value<QColor>(), QColor(Qt::red));
    QCOMPARE(shown.at(1).at(0).toString(), QString());
    // A normal message carries no colour of its own: the signal passes an invalid QColor, not
    // black or the colour of the message before.
    QVERIFY(!shown.at(1).at(1).value<QColor>().isValid());
}

void tst_ZephonWindow::locksAndWaitingIndicator()
{
    QCOMPARE(Core::ICore::dialogParent(), pWindow.get());
    auto *pToolBar = pWindow->findChild<QToolBar *>(QStringLiteral("MainToolBar"));
    // Both are locked before either is checked, and released the same way, so the two calls must
    // not undo each other.
    Core::ICore::setMainToolBarEanble(false);
    Core::ICore::setNavigationFrameEnabled(false);
    QVERIFY(!pToolBar->isEnabled());
    QVERIFY(!pWindow->navigationPanel()->isEnabled());
    Core::ICore::setMainToolBarEanble(true);
    Core::ICore::setNavigationFrameEnabled(true);
    QVERIFY(pToolBar->isEnabled());
    QVERIFY(pWindow->navigationPanel()->isEnabled());

    Core::ICore::showWaitingDialog(QStringLiteral("Please wait. . ."), nullptr);
    auto *pWaiting = pWindow->findChild<Zephon::Widgets::WaitingDialog *>();
    QVERIFY(pWaiting);
    // The indicator may need a turn of the event loop before it shows, so this check is repeated.
    // Hiding is checked directly and must be done when the call returns.
    QTRY_VERIFY(pWaiting->isVisible());
    QCOMPARE(pWaiting->text(), QStringLiteral("Please wait. . ."));
    Core::ICore::hideWaitingDialog();
    QVERIFY(!pWaiting->isVisible());
}

// The tests create widgets, so they need the full QApplication that this macro sets up.
QTEST_MAIN(tst_ZephonWindow)
#include "tst_zephonwindow.moc"
