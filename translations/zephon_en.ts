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
    <name>main</name>
    <message>
        <source>Cannot write the screenshot %1</source>
        <translation>Cannot write the screenshot %1</translation>
    </message>
    <message>
        <source>Try &apos;zephon --help&apos;.</source>
        <translation>Try &apos;zephon --help&apos;.</translation>
    </message>
    <message>
        <source>There is no mode %1.</source>
        <translation>There is no mode %1.</translation>
    </message>
    <message>
        <source>Remind</source>
        <translation>Remind</translation>
    </message>
</context>
</TS>
