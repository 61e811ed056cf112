<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Zephon::Host::DeviceOverviewMode</name>
    <message>
        <source>Devices</source>
        <translation>Devices</translation>
    </message>
    <message>
        <source>Switch to the device overview</source>
        <translation>Switch to the device overview</translation>
    </message>
</context>
<context>
    <name>Zephon::Host::DeviceOverviewPage</name>
    <message>
        <source>Device / slot</source>
        <translation>Device / slot</translation>
    </message>
    <message>
        <source>Card / model</source>
        <translation>Card / model</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>State</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Online</source>
        <translation>Online</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>%1, active</source>
        <translation>%1, active</translation>
    </message>
    <message>
        <source>%1, S/N %2</source>
        <translation>%1, S/N %2</translation>
    </message>
    <message>
        <source>Slot %1</source>
        <translation>Slot %1</translation>
    </message>
    <message>
        <source>Slot %1 (%2)</source>
        <translation>Slot %1 (%2)</translation>
    </message>
</context>
<context>
    <name>Zephon::Host::FirmwarePage</name>
    <message>
        <source>the device selector</source>
        <translation>the device selector</translation>
    </message>
    <message>
        <source>&quot;Advanced setting&quot;</source>
        <translation>&quot;Advanced setting&quot;</translation>
    </message>
    <message>
        <source>the upgrade tree</source>
        <translation>the upgrade tree</translation>
    </message>
    <message>
        <source>the upgrade tree has no entry %1</source>
        <translation>the upgrade tree has no entry %1</translation>
    </message>
    <message>
        <source>the check box of %1 is disabled</source>
        <translation>the check box of %1 is disabled</translation>
    </message>
    <message>
        <source>the check box of %1 did not take the click</source>
        <translation>the check box of %1 did not take the click</translation>
    </message>
    <message>
        <source>the firmware page is not shown</source>
        <translation>the firmware page is not shown</translation>
    </message>
    <message>
        <source>%1 is missing on the firmware page</source>
        <translation>%1 is missing on the firmware page</translation>
    </message>
    <message>
        <source>%1 is not shown</source>
        <translation>%1 is not shown</translation>
    </message>
    <message>
        <source>%1 is disabled</source>
        <translation>%1 is disabled</translation>
    </message>
    <message>
        <source>the device selector has no device with the serial number %1; its devices are: %2</source>
        <translation>the device selector has no device with the serial number %1; its devices are: %2</translation>
    </message>
    <message>
        <source>the upgrade tree is not shown: --click needs --advanced before it</source>
        <translation>the upgrade tree is not shown: --click needs --advanced before it</translation>
    </message>
    <message>
        <source>&quot;Also upgrade…&quot;</source>
        <translation>&quot;Also upgrade…&quot;</translation>
    </message>
    <message>
        <source>&quot;Also upgrade…&quot; offers no device with the serial number %1</source>
        <translation>&quot;Also upgrade…&quot; offers no device with the serial number %1</translation>
    </message>
</context>
<context>
    <name>Zephon::Host::HistoryMode</name>
    <message>
        <source>History</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Switch to the history of firmware upgrades</source>
        <translation>Switch to the history of firmware upgrades</translation>
    </message>
</context>
<context>
    <name>Zephon::Host::HistoryPage</name>
    <message>
        <source>All devices</source>
        <translation>All devices</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>Started</translation>
    </message>
    <message>
        <source>State</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Tool</source>
        <translation>Tool</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>Scope</source>
        <translation>Scope</translation>
    </message>
    <message>
        <source>Last part</source>
        <translation>Last part</translation>
    </message>
    <message>
        <source>Package</source>
        <translation>Package</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>Card</translation>
    </message>
    <message>
        <source>Slot</source>
        <translation>Slot</translation>
    </message>
    <message>
        <source>Component</source>
        <translation>Component</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Before</translation>
    </message>
    <message>
        <source>After</source>
        <translation>After</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Outcome</translation>
    </message>
    <message>
        <source>Digest sent</source>
        <translation>Digest sent</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>Zephon::Host::HostOptions</name>
    <message>
        <source>Read the simulated devices from the site file &lt;file&gt;.</source>
        <translation>Read the simulated devices from the site file &lt;file&gt;.</translation>
    </message>
    <message>
        <source>file</source>
        <translation>file</translation>
    </message>
    <message>
        <source>Show the user interface in &lt;language&gt;, e.g. de.</source>
        <translation>Show the user interface in &lt;language&gt;, e.g. de.</translation>
    </message>
    <message>
        <source>language</source>
        <translation>language</translation>
    </message>
    <message>
        <source>Start in the mode &lt;id&gt;, e.g. Firmwarecfg.</source>
        <translation>Start in the mode &lt;id&gt;, e.g. Firmwarecfg.</translation>
    </message>
    <message>
        <source>id</source>
        <translation>id</translation>
    </message>
    <message>
        <source>Once the window has settled, write a PNG screenshot of it to &lt;file&gt; and exit.</source>
        <translation>Once the window has settled, write a PNG screenshot of it to &lt;file&gt; and exit.</translation>
    </message>
    <message>
        <source>Demo host for the plug-ins of Corvale video processors.</source>
        <translation>Demo host for the plug-ins of Corvale video processors.</translation>
    </message>
    <message>
        <source>Unexpected argument: %1</source>
        <translation>Unexpected argument: %1</translation>
    </message>
    <message>
        <source>--grab needs a file name.</source>
        <translation>--grab needs a file name.</translation>
    </message>
    <message>
        <source>Trust the package signing keys (*.pub) in &lt;folder&gt; instead of the configuration folder&apos;s trusted-keys.</source>
        <translation>Trust the package signing keys (*.pub) in &lt;folder&gt; instead of the configuration folder&apos;s trusted-keys.</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>folder</translation>
    </message>
    <message>
        <source>Accept unsigned packages although the trust folder holds keys.</source>
        <translation>Accept unsigned packages although the trust folder holds keys.</translation>
    </message>
    <message>
        <source>
Exit status: 0 done; 1 the site file, a package path, the report or a screenshot could not
be used; 2 a command line that cannot be used; 3 an upgrade confirmed on the page did not
upgrade its device; 4 the time-out ended a scripted session.
</source>
        <translation>
Exit status: 0 done; 1 the site file, a package path, the report or a screenshot could not
be used; 2 a command line that cannot be used; 3 an upgrade confirmed on the page did not
upgrade its device; 4 the time-out ended a scripted session.
</translation>
    </message>
    <message>
        <source>Print the version and exit.</source>
        <translation>Print the version and exit.</translation>
    </message>
    <message>
        <source>Do not say on stderr what a scripted session is doing.</source>
        <translation>Do not say on stderr what a scripted session is doing.</translation>
    </message>
    <message>
        <source>Write the host&apos;s and the plug-ins&apos; debug lines to stderr too.</source>
        <translation>Write the host&apos;s and the plug-ins&apos; debug lines to stderr too.</translation>
    </message>
    <message>
        <source>Keep the upgrade history in &lt;store&gt;: an SQLite file, or a PostgreSQL database postgresql://user@host/db whose password comes from PGPASSWORD or ~/.pgpass; default history.sqlite in the host&apos;s data folder.</source>
        <translation>Keep the upgrade history in &lt;store&gt;: an SQLite file, or a PostgreSQL database postgresql://user@host/db whose password comes from PGPASSWORD or ~/.pgpass; default history.sqlite in the host&apos;s data folder.</translation>
    </message>
    <message>
        <source>store</source>
        <translation>store</translation>
    </message>
    <message>
        <source>Record nothing in the upgrade history.</source>
        <translation>Record nothing in the upgrade history.</translation>
    </message>
    <message>
        <source>Print the upgrade history, newest first (only the runs of --device SN when given), and exit.</source>
        <translation>Print the upgrade history, newest first (only the runs of --device SN when given), and exit.</translation>
    </message>
    <message>
        <source>With --history-list: print it as JSON, with every run&apos;s parts.</source>
        <translation>With --history-list: print it as JSON, with every run&apos;s parts.</translation>
    </message>
    <message>
        <source>--json goes with --history-list.</source>
        <translation>--json goes with --history-list.</translation>
    </message>
    <message>
        <source>--history and --no-history exclude each other.</source>
        <translation>--history and --no-history exclude each other.</translation>
    </message>
</context>
<context>
    <name>Zephon::Host::InterruptedRunNotice</name>
    <message>
        <source>none recorded</source>
        <translation>none recorded</translation>
    </message>
    <message>
        <source>%1 was being written when the last session stopped (%2, last part: %3, from %4). Check its versions before it goes back into service.</source>
        <translation>%1 was being written when the last session stopped (%2, last part: %3, from %4). Check its versions before it goes back into service.</translation>
    </message>
    <message>
        <source>Remind</source>
        <translation>Remind</translation>
    </message>
</context>
<context>
    <name>Zephon::Host::MainWindow</name>
    <message>
        <source>Zephon</source>
        <translation>Zephon</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>Main</translation>
    </message>
    <message>
        <source>Open Site...</source>
        <translation>Open Site...</translation>
    </message>
    <message>
        <source>Reload Site</source>
        <translation>Reload Site</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>About Zephon</source>
        <translation>About Zephon</translation>
    </message>
    <message>
        <source>Zephon %1: a demo host for the plug-ins of Corvale video processors, running on simulated devices.</source>
        <translation>Zephon %1: a demo host for the plug-ins of Corvale video processors, running on simulated devices.</translation>
    </message>
    <message>
        <source>Open Site</source>
        <translation>Open Site</translation>
    </message>
    <message>
        <source>Site files (*.json)</source>
        <translation>Site files (*.json)</translation>
    </message>
    <message>
        <source>Remind</source>
        <translation>Remind</translation>
    </message>
    <message>
        <source>No site</source>
        <translation>No site</translation>
    </message>
    <message numerus="yes">
        <source>Site %1: %n device(s)</source>
        <translation>
            <numerusform>Site %1: %n device</numerusform>
            <numerusform>Site %1: %n devices</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Zephon::Host::PageActivity</name>
    <message>
        <source>the dialog &quot;%1&quot; is open</source>
        <translation>the dialog &quot;%1&quot; is open</translation>
    </message>
    <message>
        <source>a waiting indicator is shown</source>
        <translation>a waiting indicator is shown</translation>
    </message>
    <message>
        <source>an upgrade run holds the page</source>
        <translation>an upgrade run holds the page</translation>
    </message>
    <message>
        <source>a read request to a device is outstanding</source>
        <translation>a read request to a device is outstanding</translation>
    </message>
    <message>
        <source>a device upgrade is in progress</source>
        <translation>a device upgrade is in progress</translation>
    </message>
    <message>
        <source>the firmware page is at work</source>
        <translation>the firmware page is at work</translation>
    </message>
    <message>
        <source>the firmware page is not shown yet</source>
        <translation>the firmware page is not shown yet</translation>
    </message>
</context>
<context>
    <name>Zephon::Host::ScriptedSession</name>
    <message numerus="yes">
        <source>The session was ended after %n second(s).</source>
        <translation>
            <numerusform>The session was ended after %n second.</numerusform>
            <numerusform>The session was ended after %n seconds.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The session was ended after %n second(s), while %1.</source>
        <translation>
            <numerusform>The session was ended after %n second, while %1.</numerusform>
            <numerusform>The session was ended after %n seconds, while %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>The package %1 does not exist.</source>
        <translation>The package %1 does not exist.</translation>
    </message>
    <message>
        <source>--package %1: the page asked for no package.</source>
        <translation>--package %1: the page asked for no package.</translation>
    </message>
    <message>
        <source>the page settled before an upgrade run had reached half way</source>
        <translation>the page settled before an upgrade run had reached half way</translation>
    </message>
    <message>
        <source>the page settled before a message box was shown</source>
        <translation>the page settled before a message box was shown</translation>
    </message>
    <message>
        <source>upgraded</source>
        <translation>upgraded</translation>
    </message>
    <message>
        <source>not confirmed</source>
        <translation>not confirmed</translation>
    </message>
    <message>
        <source>the device was not upgraded</source>
        <translation>the device was not upgraded</translation>
    </message>
    <message>
        <source>%1 on %2: %3; %4; status bar: &quot;%5&quot;</source>
        <translation>%1 on %2: %3; %4; status bar: &quot;%5&quot;</translation>
    </message>
    <message>
        <source>no message box</source>
        <translation>no message box</translation>
    </message>
    <message>
        <source>the page refused the package: %1</source>
        <translation>the page refused the package: %1</translation>
    </message>
    <message>
        <source>The session was ended by %1.</source>
        <translation>The session was ended by %1.</translation>
    </message>
    <message>
        <source>The session was ended by %1, while %2.</source>
        <translation>The session was ended by %1, while %2.</translation>
    </message>
</context>
<context>
    <name>Zephon::Host::SessionAnswers</name>
    <message>
        <source>this device takes a package folder</source>
        <translation>this device takes a package folder</translation>
    </message>
    <message>
        <source>this device takes an image file (%1)</source>
        <translation>this device takes an image file (%1)</translation>
    </message>
</context>
<context>
    <name>Zephon::Host::SessionNarrator</name>
    <message>
        <source>%1: running, %2 %</source>
        <translation>%1: running, %2 %</translation>
    </message>
</context>
<context>
    <name>Zephon::Host::SessionReport</name>
    <message>
        <source>The report %1 is a folder.</source>
        <translation>The report %1 is a folder.</translation>
    </message>
    <message>
        <source>The folder of the report %1 does not exist.</source>
        <translation>The folder of the report %1 does not exist.</translation>
    </message>
    <message>
        <source>The report %1 cannot be written.</source>
        <translation>The report %1 cannot be written.</translation>
    </message>
    <message>
        <source>The report %1 is not a regular file (a FIFO, a socket or a device); it is not replaced.</source>
        <translation>The report %1 is not a regular file (a FIFO, a socket or a device); it is not replaced.</translation>
    </message>
    <message>
        <source>Cannot write the report %1: %2</source>
        <translation>Cannot write the report %1: %2</translation>
    </message>
</context>
<context>
    <name>Zephon::Host::SessionScript</name>
    <message>
        <source>Scripted: pick the device with the serial number &lt;sn&gt;.</source>
        <translation>Scripted: pick the device with the serial number &lt;sn&gt;.</translation>
    </message>
    <message>
        <source>sn</source>
        <translation>sn</translation>
    </message>
    <message>
        <source>Scripted: check &quot;Advanced setting&quot;.</source>
        <translation>Scripted: check &quot;Advanced setting&quot;.</translation>
    </message>
    <message>
        <source>Scripted: press &quot;Browse&quot; and choose &lt;path&gt;.</source>
        <translation>Scripted: press &quot;Browse&quot; and choose &lt;path&gt;.</translation>
    </message>
    <message>
        <source>path</source>
        <translation>path</translation>
    </message>
    <message>
        <source>Scripted: click the check box of the tree entry &lt;entry&gt;, named by its texts from the top level down, joined by &quot;/&quot; (e.g. &quot;HDMI 4K Input/In1/FPGA&quot;); may be repeated.</source>
        <translation>Scripted: click the check box of the tree entry &lt;entry&gt;, named by its texts from the top level down, joined by &quot;/&quot; (e.g. &quot;HDMI 4K Input/In1/FPGA&quot;); may be repeated.</translation>
    </message>
    <message>
        <source>entry</source>
        <translation>entry</translation>
    </message>
    <message>
        <source>Scripted: press &quot;Detect Version&quot;.</source>
        <translation>Scripted: press &quot;Detect Version&quot;.</translation>
    </message>
    <message>
        <source>Scripted: press &quot;Machine Update&quot; (machine), &quot;All Update&quot; (all) or &quot;Update&quot; (checked).</source>
        <translation>Scripted: press &quot;Machine Update&quot; (machine), &quot;All Update&quot; (all) or &quot;Update&quot; (checked).</translation>
    </message>
    <message>
        <source>button</source>
        <translation>button</translation>
    </message>
    <message>
        <source>Scripted: once the page has settled, write a PNG screenshot of the window to &lt;file&gt;.</source>
        <translation>Scripted: once the page has settled, write a PNG screenshot of the window to &lt;file&gt;.</translation>
    </message>
    <message>
        <source>file</source>
        <translation>file</translation>
    </message>
    <message>
        <source>Scripted: once an upgrade run holds the page and its whole-device progress has reached half way, write a PNG screenshot of the window to &lt;file&gt;.</source>
        <translation>Scripted: once an upgrade run holds the page and its whole-device progress has reached half way, write a PNG screenshot of the window to &lt;file&gt;.</translation>
    </message>
    <message>
        <source>Scripted: write the next message box, as it shows on the window, to the PNG file &lt;file&gt; before it is answered.</source>
        <translation>Scripted: write the next message box, as it shows on the window, to the PNG file &lt;file&gt; before it is answered.</translation>
    </message>
    <message>
        <source>answer</source>
        <translation>answer</translation>
    </message>
    <message>
        <source>Scripted: write what the session showed to the JSON file &lt;file&gt;.</source>
        <translation>Scripted: write what the session showed to the JSON file &lt;file&gt;.</translation>
    </message>
    <message>
        <source>Scripted: end the session after &lt;seconds&gt; (default %1).</source>
        <translation>Scripted: end the session after &lt;seconds&gt; (default %1).</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>seconds</translation>
    </message>
    <message>
        <source>--answer takes yes or no, not &quot;%1&quot;.</source>
        <translation>--answer takes yes or no, not &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>--report needs a file name.</source>
        <translation>--report needs a file name.</translation>
    </message>
    <message>
        <source>--timeout takes a whole number of seconds from 1 to %1, not &quot;%2&quot;.</source>
        <translation>--timeout takes a whole number of seconds from 1 to %1, not &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>--%1 needs a value.</source>
        <translation>--%1 needs a value.</translation>
    </message>
    <message>
        <source>--upgrade takes machine, all or checked, not &quot;%1&quot;.</source>
        <translation>--upgrade takes machine, all or checked, not &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Scripted: under &quot;Also upgrade…&quot;, tick the device with the serial number &lt;sn&gt;, so that the run goes to it too; may be repeated.</source>
        <translation>Scripted: under &quot;Also upgrade…&quot;, tick the device with the serial number &lt;sn&gt;, so that the run goes to it too; may be repeated.</translation>
    </message>
    <message>
        <source>Scripted: press &quot;Select outdated&quot;.</source>
        <translation>Scripted: press &quot;Select outdated&quot;.</translation>
    </message>
    <message>
        <source>Scripted: once a run has ended, press &quot;Retry failed&quot;: the loader run&apos;s items that failed or never ran, or the devices of a run to several that failed.</source>
        <translation>Scripted: once a run has ended, press &quot;Retry failed&quot;: the loader run&apos;s items that failed or never ran, or the devices of a run to several that failed.</translation>
    </message>
    <message>
        <source>Scripted: answer the boxes that ask yes or no, the run&apos;s confirmation and its downgrade box, with yes or no (default yes); several answers, joined by &quot;,&quot;, go to the boxes in order, the last to any box after them.</source>
        <translation>Scripted: answer the boxes that ask yes or no, the run&apos;s confirmation and its downgrade box, with yes or no (default yes); several answers, joined by &quot;,&quot;, go to the boxes in order, the last to any box after them.</translation>
    </message>
</context>
<context>
    <name>Zephon::Host::SiteSession</name>
    <message>
        <source>The site&apos;s device %1 (%2) cannot be simulated: %3</source>
        <translation>The site&apos;s device %1 (%2) cannot be simulated: %3</translation>
    </message>
</context>
<context>
    <name>Zephon::Host::WindowShot</name>
    <message>
        <source>The screenshot %1 is a folder.</source>
        <translation>The screenshot %1 is a folder.</translation>
    </message>
    <message>
        <source>The folder of the screenshot %1 does not exist.</source>
        <translation>The folder of the screenshot %1 does not exist.</translation>
    </message>
    <message>
        <source>The screenshot %1 cannot be written.</source>
        <translation>The screenshot %1 cannot be written.</translation>
    </message>
    <message>
        <source>The screenshot %1 is not a regular file (a FIFO, a socket or a device); it is not replaced.</source>
        <translation>The screenshot %1 is not a regular file (a FIFO, a socket or a device); it is not replaced.</translation>
    </message>
    <message>
        <source>Cannot write the screenshot %1: %2</source>
        <translation>Cannot write the screenshot %1: %2</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Remind</source>
        <translation>Remind</translation>
    </message>
    <message>
        <source>zephon: there is no display to show the window on (DISPLAY is not set). Run it on a desktop, or give it a scripted session (see --help), which needs no display.</source>
        <translation>zephon: there is no display to show the window on (DISPLAY is not set). Run it on a desktop, or give it a scripted session (see --help), which needs no display.</translation>
    </message>
    <message>
        <source>There is no catalogue for the language %1. The languages are: %2.</source>
        <translation>There is no catalogue for the language %1. The languages are: %2.</translation>
    </message>
    <message>
        <source>There is no mode %1. The modes are: %2.</source>
        <translation>There is no mode %1. The modes are: %2.</translation>
    </message>
</context>
</TS>
