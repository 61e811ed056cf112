<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Zephon::Host::DeviceOverviewMode</name>
    <message>
        <source>Devices</source>
        <translation>Geräte</translation>
    </message>
    <message>
        <source>Switch to the device overview</source>
        <translation>Zur Geräteübersicht wechseln</translation>
    </message>
</context>
<context>
    <name>Zephon::Host::DeviceOverviewPage</name>
    <message>
        <source>Device / slot</source>
        <translation>Gerät / Steckplatz</translation>
    </message>
    <message>
        <source>Card / model</source>
        <translation>Karte / Modell</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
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
        <translation>%1, aktiv</translation>
    </message>
    <message>
        <source>%1, S/N %2</source>
        <translation>%1, S/N %2</translation>
    </message>
    <message>
        <source>Slot %1</source>
        <translation>Steckplatz %1</translation>
    </message>
</context>
<context>
    <name>Zephon::Host::HostOptions</name>
    <message>
        <source>Read the simulated devices from the site file &lt;file&gt;.</source>
        <translation>Die simulierten Geräte aus der Anlagendatei &lt;file&gt; lesen.</translation>
    </message>
    <message>
        <source>file</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Show the user interface in &lt;language&gt;, e.g. de.</source>
        <translation>Die Oberfläche in &lt;language&gt; zeigen, z. B. de.</translation>
    </message>
    <message>
        <source>language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Start in the mode &lt;id&gt;, e.g. Firmwarecfg.</source>
        <translation>Im Modus &lt;id&gt; starten, z. B. Firmwarecfg.</translation>
    </message>
    <message>
        <source>id</source>
        <translation>Kennung</translation>
    </message>
    <message>
        <source>Once the window has settled, write a PNG screenshot of it to &lt;file&gt; and exit.</source>
        <translation>Sobald das Fenster aufgebaut ist, ein PNG-Bildschirmfoto nach &lt;file&gt; schreiben und beenden.</translation>
    </message>
    <message>
        <source>Demo host for the plug-ins of Corvale video processors.</source>
        <translation>Demo-Anwendung für die Plug-ins der Corvale-Videoprozessoren.</translation>
    </message>
    <message>
        <source>Unexpected argument: %1</source>
        <translation>Unerwartetes Argument: %1</translation>
    </message>
    <message>
        <source>--grab needs a file name.</source>
        <translation>--grab braucht einen Dateinamen.</translation>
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
        <translation>Haupt</translation>
    </message>
    <message>
        <source>Open Site...</source>
        <translation>Anlage öffnen...</translation>
    </message>
    <message>
        <source>Reload Site</source>
        <translation>Anlage neu laden</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>About Zephon</source>
        <translation>Über Zephon</translation>
    </message>
    <message>
        <source>Zephon %1: a demo host for the plug-ins of Corvale video processors, running on simulated devices.</source>
        <translation>Zephon %1: eine Demo-Anwendung für die Plug-ins der Corvale-Videoprozessoren, mit simulierten Geräten.</translation>
    </message>
    <message>
        <source>Open Site</source>
        <translation>Anlage öffnen</translation>
    </message>
    <message>
        <source>Site files (*.json)</source>
        <translation>Anlagendateien (*.json)</translation>
    </message>
    <message>
        <source>Remind</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>No site</source>
        <translation>Keine Anlage</translation>
    </message>
    <message numerus="yes">
        <source>Site %1: %n device(s)</source>
        <translation>
            <numerusform>Anlage %1: %n Gerät</numerusform>
            <numerusform>Anlage %1: %n Geräte</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Cannot write the screenshot %1</source>
        <translation>Das Bildschirmfoto %1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Try &apos;zephon --help&apos;.</source>
        <translation>Siehe &apos;zephon --help&apos;.</translation>
    </message>
    <message>
        <source>There is no mode %1.</source>
        <translation>Es gibt keinen Modus %1.</translation>
    </message>
    <message>
        <source>Remind</source>
        <translation>Hinweis</translation>
    </message>
</context>
</TS>
