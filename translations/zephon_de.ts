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
    <message>
        <source>Slot %1 (%2)</source>
        <translation>Steckplatz %1 (%2)</translation>
    </message>
</context>
<context>
    <name>Zephon::Host::FirmwarePage</name>
    <message>
        <source>the device selector</source>
        <translation>die Geräteauswahl</translation>
    </message>
    <message>
        <source>&quot;Advanced setting&quot;</source>
        <translation>„Erweiterte Einstellung“</translation>
    </message>
    <message>
        <source>the upgrade tree</source>
        <translation>der Aktualisierungsbaum</translation>
    </message>
    <message>
        <source>the upgrade tree has no entry %1</source>
        <translation>der Aktualisierungsbaum hat keinen Eintrag %1</translation>
    </message>
    <message>
        <source>the check box of %1 is disabled</source>
        <translation>das Kontrollkästchen von %1 ist gesperrt</translation>
    </message>
    <message>
        <source>the check box of %1 did not take the click</source>
        <translation>das Kontrollkästchen von %1 hat den Klick nicht angenommen</translation>
    </message>
    <message>
        <source>the firmware page is not shown</source>
        <translation>die Firmware-Seite wird nicht angezeigt</translation>
    </message>
    <message>
        <source>%1 is missing on the firmware page</source>
        <translation>%1 fehlt auf der Firmware-Seite</translation>
    </message>
    <message>
        <source>%1 is not shown</source>
        <translation>%1 wird nicht angezeigt</translation>
    </message>
    <message>
        <source>%1 is disabled</source>
        <translation>%1 ist gesperrt</translation>
    </message>
    <message>
        <source>the device selector has no device with the serial number %1; its devices are: %2</source>
        <translation>die Geräteauswahl hat kein Gerät mit der Seriennummer %1; ihre Geräte sind: %2</translation>
    </message>
    <message>
        <source>the upgrade tree is not shown: --click needs --advanced before it</source>
        <translation>der Upgrade-Baum wird nicht angezeigt: --click braucht zuvor --advanced</translation>
    </message>
    <message>
        <source>&quot;Also upgrade…&quot;</source>
        <translation>„Auch aktualisieren…“</translation>
    </message>
    <message>
        <source>&quot;Also upgrade…&quot; offers no device with the serial number %1</source>
        <translation>„Auch aktualisieren…“ bietet kein Gerät mit der Seriennummer %1 an</translation>
    </message>
</context>
<context>
    <name>Zephon::Host::HistoryMode</name>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Switch to the history of firmware upgrades</source>
        <translation>Zum Verlauf der Firmware-Upgrades wechseln</translation>
    </message>
</context>
<context>
    <name>Zephon::Host::HistoryPage</name>
    <message>
        <source>All devices</source>
        <translation>Alle Geräte</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>Begonnen</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>Tool</source>
        <translation>Werkzeug</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Weg</translation>
    </message>
    <message>
        <source>Scope</source>
        <translation>Umfang</translation>
    </message>
    <message>
        <source>Last part</source>
        <translation>Letzter Teil</translation>
    </message>
    <message>
        <source>Package</source>
        <translation>Paket</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>Slot</source>
        <translation>Steckplatz</translation>
    </message>
    <message>
        <source>Component</source>
        <translation>Komponente</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Vorher</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Nachher</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Digest sent</source>
        <translation>Gesendeter Hashwert</translation>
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
    <message>
        <source>Trust the package signing keys (*.pub) in &lt;folder&gt; instead of the configuration folder&apos;s trusted-keys.</source>
        <translation>Den Paket-Signaturschlüsseln (*.pub) in &lt;folder&gt; vertrauen statt denen in trusted-keys des Konfigurationsordners.</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Accept unsigned packages although the trust folder holds keys.</source>
        <translation>Unsignierte Pakete annehmen, obwohl der Vertrauensordner Schlüssel enthält.</translation>
    </message>
    <message>
        <source>
Exit status: 0 done; 1 the site file, a package path, the report or a screenshot could not
be used; 2 a command line that cannot be used; 3 an upgrade confirmed on the page did not
upgrade its device; 4 the time-out ended a scripted session.
</source>
        <translation>
Exit-Status: 0 erledigt; 1 die Standortdatei, ein Paketpfad, der Bericht oder ein Bildschirmfoto
konnte nicht verwendet werden; 2 eine unbrauchbare Befehlszeile; 3 ein auf der Seite bestätigtes
Upgrade hat sein Gerät nicht aktualisiert; 4 die Zeitbegrenzung hat eine Skriptsitzung beendet.
</translation>
    </message>
    <message>
        <source>Print the version and exit.</source>
        <translation>Die Version ausgeben und beenden.</translation>
    </message>
    <message>
        <source>Do not say on stderr what a scripted session is doing.</source>
        <translation>Auf stderr nicht melden, was eine Skriptsitzung gerade tut.</translation>
    </message>
    <message>
        <source>Write the host&apos;s and the plug-ins&apos; debug lines to stderr too.</source>
        <translation>Auch die Debug-Zeilen des Hosts und der Plug-ins auf stderr schreiben.</translation>
    </message>
    <message>
        <source>Keep the upgrade history in &lt;store&gt;: an SQLite file, or a PostgreSQL database postgresql://user@host/db whose password comes from PGPASSWORD or ~/.pgpass; default history.sqlite in the host&apos;s data folder.</source>
        <translation>Den Upgrade-Verlauf in &lt;store&gt; führen: einer SQLite-Datei oder einer PostgreSQL-Datenbank postgresql://user@host/db, deren Passwort aus PGPASSWORD oder ~/.pgpass kommt; vorgegeben history.sqlite im Datenordner des Hosts.</translation>
    </message>
    <message>
        <source>store</source>
        <translation>speicher</translation>
    </message>
    <message>
        <source>Record nothing in the upgrade history.</source>
        <translation>Nichts im Upgrade-Verlauf verzeichnen.</translation>
    </message>
    <message>
        <source>Print the upgrade history, newest first (only the runs of --device SN when given), and exit.</source>
        <translation>Den Upgrade-Verlauf ausgeben, den neuesten zuerst (nur die Läufe von --device SN, wenn angegeben), und beenden.</translation>
    </message>
    <message>
        <source>With --history-list: print it as JSON, with every run&apos;s parts.</source>
        <translation>Mit --history-list: als JSON ausgeben, mit den Teilen jedes Laufs.</translation>
    </message>
    <message>
        <source>--json goes with --history-list.</source>
        <translation>--json gehört zu --history-list.</translation>
    </message>
    <message>
        <source>--history and --no-history exclude each other.</source>
        <translation>--history und --no-history schließen einander aus.</translation>
    </message>
</context>
<context>
    <name>Zephon::Host::InterruptedRunNotice</name>
    <message>
        <source>none recorded</source>
        <translation>keiner verzeichnet</translation>
    </message>
    <message>
        <source>%1 was being written when the last session stopped (%2, last part: %3, from %4). Check its versions before it goes back into service.</source>
        <translation>%1 wurde gerade beschrieben, als die letzte Sitzung endete (%2, letzter Teil: %3, aus %4). Prüfen Sie seine Versionen, bevor es wieder in Betrieb geht.</translation>
    </message>
    <message>
        <source>Remind</source>
        <translation>Hinweis</translation>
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
    <name>Zephon::Host::PageActivity</name>
    <message>
        <source>the dialog &quot;%1&quot; is open</source>
        <translation>der Dialog „%1“ ist offen</translation>
    </message>
    <message>
        <source>a waiting indicator is shown</source>
        <translation>eine Warteanzeige wird gezeigt</translation>
    </message>
    <message>
        <source>an upgrade run holds the page</source>
        <translation>ein Aktualisierungslauf hält die Seite</translation>
    </message>
    <message>
        <source>a read request to a device is outstanding</source>
        <translation>eine Leseanfrage an ein Gerät steht aus</translation>
    </message>
    <message>
        <source>a device upgrade is in progress</source>
        <translation>eine Geräteaktualisierung läuft</translation>
    </message>
    <message>
        <source>the firmware page is at work</source>
        <translation>die Firmware-Seite arbeitet noch</translation>
    </message>
    <message>
        <source>the firmware page is not shown yet</source>
        <translation>die Firmware-Seite wird noch nicht angezeigt</translation>
    </message>
</context>
<context>
    <name>Zephon::Host::ScriptedSession</name>
    <message numerus="yes">
        <source>The session was ended after %n second(s).</source>
        <translation>
            <numerusform>Die Sitzung wurde nach %n Sekunde beendet.</numerusform>
            <numerusform>Die Sitzung wurde nach %n Sekunden beendet.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The session was ended after %n second(s), while %1.</source>
        <translation>
            <numerusform>Die Sitzung wurde nach %n Sekunde beendet, während %1.</numerusform>
            <numerusform>Die Sitzung wurde nach %n Sekunden beendet, während %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>The package %1 does not exist.</source>
        <translation>Das Paket %1 existiert nicht.</translation>
    </message>
    <message>
        <source>--package %1: the page asked for no package.</source>
        <translation>--package %1: die Seite hat nach keinem Paket gefragt.</translation>
    </message>
    <message>
        <source>the page settled before an upgrade run had reached half way</source>
        <translation>die Seite kam zur Ruhe, bevor ein Aktualisierungslauf die Hälfte erreicht hatte</translation>
    </message>
    <message>
        <source>the page settled before a message box was shown</source>
        <translation>die Seite kam zur Ruhe, bevor ein Meldungsfenster erschien</translation>
    </message>
    <message>
        <source>upgraded</source>
        <translation>aktualisiert</translation>
    </message>
    <message>
        <source>not confirmed</source>
        <translation>nicht bestätigt</translation>
    </message>
    <message>
        <source>the device was not upgraded</source>
        <translation>das Gerät wurde nicht aktualisiert</translation>
    </message>
    <message>
        <source>%1 on %2: %3; %4; status bar: &quot;%5&quot;</source>
        <translation>%1 auf %2: %3; %4; Statusleiste: „%5“</translation>
    </message>
    <message>
        <source>no message box</source>
        <translation>kein Meldungsfenster</translation>
    </message>
    <message>
        <source>the page refused the package: %1</source>
        <translation>die Seite hat das Paket abgelehnt: %1</translation>
    </message>
    <message>
        <source>The session was ended by %1.</source>
        <translation>Die Sitzung wurde durch %1 beendet.</translation>
    </message>
    <message>
        <source>The session was ended by %1, while %2.</source>
        <translation>Die Sitzung wurde durch %1 beendet, während %2.</translation>
    </message>
</context>
<context>
    <name>Zephon::Host::SessionAnswers</name>
    <message>
        <source>this device takes a package folder</source>
        <translation>dieses Gerät nimmt einen Paketordner</translation>
    </message>
    <message>
        <source>this device takes an image file (%1)</source>
        <translation>dieses Gerät nimmt eine Image-Datei (%1)</translation>
    </message>
</context>
<context>
    <name>Zephon::Host::SessionNarrator</name>
    <message>
        <source>%1: running, %2 %</source>
        <translation>%1: läuft, %2 %</translation>
    </message>
</context>
<context>
    <name>Zephon::Host::SessionReport</name>
    <message>
        <source>The report %1 is a folder.</source>
        <translation>Der Bericht %1 ist ein Ordner.</translation>
    </message>
    <message>
        <source>The folder of the report %1 does not exist.</source>
        <translation>Der Ordner des Berichts %1 existiert nicht.</translation>
    </message>
    <message>
        <source>The report %1 cannot be written.</source>
        <translation>Der Bericht %1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The report %1 is not a regular file (a FIFO, a socket or a device); it is not replaced.</source>
        <translation>Der Bericht %1 ist keine reguläre Datei (ein FIFO, ein Socket oder ein Gerät); er wird nicht ersetzt.</translation>
    </message>
    <message>
        <source>Cannot write the report %1: %2</source>
        <translation>Der Bericht %1 kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>Zephon::Host::SessionScript</name>
    <message>
        <source>Scripted: pick the device with the serial number &lt;sn&gt;.</source>
        <translation>Skript: das Gerät mit der Seriennummer &lt;sn&gt; wählen.</translation>
    </message>
    <message>
        <source>sn</source>
        <translation>sn</translation>
    </message>
    <message>
        <source>Scripted: check &quot;Advanced setting&quot;.</source>
        <translation>Skript: „Erweiterte Einstellung“ ankreuzen.</translation>
    </message>
    <message>
        <source>Scripted: press &quot;Browse&quot; and choose &lt;path&gt;.</source>
        <translation>Skript: „Durchsuchen“ drücken und &lt;path&gt; wählen.</translation>
    </message>
    <message>
        <source>path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>Scripted: click the check box of the tree entry &lt;entry&gt;, named by its texts from the top level down, joined by &quot;/&quot; (e.g. &quot;HDMI 4K Input/In1/FPGA&quot;); may be repeated.</source>
        <translation>Skript: das Kontrollkästchen des Baumeintrags &lt;entry&gt; anklicken, benannt durch seine Texte von oben nach unten, verbunden durch „/“ (z. B. „HDMI 4K Input/In1/FPGA“); wiederholbar.</translation>
    </message>
    <message>
        <source>entry</source>
        <translation>Eintrag</translation>
    </message>
    <message>
        <source>Scripted: press &quot;Detect Version&quot;.</source>
        <translation>Skript: „Version ermitteln“ drücken.</translation>
    </message>
    <message>
        <source>Scripted: press &quot;Machine Update&quot; (machine), &quot;All Update&quot; (all) or &quot;Update&quot; (checked).</source>
        <translation>Skript: „Geräte-Update“ (machine), „Alles aktualisieren“ (all) oder „Aktualisieren“ (checked) drücken.</translation>
    </message>
    <message>
        <source>button</source>
        <translation>Schaltfläche</translation>
    </message>
    <message>
        <source>Scripted: once the page has settled, write a PNG screenshot of the window to &lt;file&gt;.</source>
        <translation>Skript: sobald die Seite zur Ruhe gekommen ist, ein PNG-Bildschirmfoto des Fensters nach &lt;file&gt; schreiben.</translation>
    </message>
    <message>
        <source>file</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Scripted: once an upgrade run holds the page and its whole-device progress has reached half way, write a PNG screenshot of the window to &lt;file&gt;.</source>
        <translation>Skript: sobald ein Aktualisierungslauf die Seite hält und sein Gesamtfortschritt die Hälfte erreicht hat, ein PNG-Bildschirmfoto des Fensters nach &lt;file&gt; schreiben.</translation>
    </message>
    <message>
        <source>Scripted: write the next message box, as it shows on the window, to the PNG file &lt;file&gt; before it is answered.</source>
        <translation>Skript: das nächste Meldungsfenster, wie es auf dem Fenster erscheint, vor der Antwort in die PNG-Datei &lt;file&gt; schreiben.</translation>
    </message>
    <message>
        <source>answer</source>
        <translation>Antwort</translation>
    </message>
    <message>
        <source>Scripted: write what the session showed to the JSON file &lt;file&gt;.</source>
        <translation>Skript: was die Sitzung gezeigt hat, in die JSON-Datei &lt;file&gt; schreiben.</translation>
    </message>
    <message>
        <source>Scripted: end the session after &lt;seconds&gt; (default %1).</source>
        <translation>Skript: die Sitzung nach &lt;seconds&gt; beenden (Vorgabe %1).</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>--answer takes yes or no, not &quot;%1&quot;.</source>
        <translation>--answer nimmt yes oder no, nicht „%1“.</translation>
    </message>
    <message>
        <source>--report needs a file name.</source>
        <translation>--report braucht einen Dateinamen.</translation>
    </message>
    <message>
        <source>--timeout takes a whole number of seconds from 1 to %1, not &quot;%2&quot;.</source>
        <translation>--timeout nimmt eine ganze Zahl von Sekunden von 1 bis %1, nicht „%2“.</translation>
    </message>
    <message>
        <source>--%1 needs a value.</source>
        <translation>--%1 braucht einen Wert.</translation>
    </message>
    <message>
        <source>--upgrade takes machine, all or checked, not &quot;%1&quot;.</source>
        <translation>--upgrade nimmt machine, all oder checked, nicht „%1“.</translation>
    </message>
    <message>
        <source>Scripted: under &quot;Also upgrade…&quot;, tick the device with the serial number &lt;sn&gt;, so that the run goes to it too; may be repeated.</source>
        <translation>Skript: unter „Auch aktualisieren…“ das Gerät mit der Seriennummer &lt;sn&gt; ankreuzen, damit der Lauf auch es aktualisiert; kann wiederholt werden.</translation>
    </message>
    <message>
        <source>Scripted: press &quot;Select outdated&quot;.</source>
        <translation>Skript: „Veraltete auswählen“ drücken.</translation>
    </message>
    <message>
        <source>Scripted: once a run has ended, press &quot;Retry failed&quot;: the loader run&apos;s items that failed or never ran, or the devices of a run to several that failed.</source>
        <translation>Geskriptet: nach dem Ende eines Laufs &quot;Retry failed&quot; drücken: die fehlgeschlagenen oder nie erreichten Einträge des Loader-Laufs, oder die fehlgeschlagenen Geräte eines Laufs zu mehreren.</translation>
    </message>
    <message>
        <source>Scripted: answer the boxes that ask yes or no, the run&apos;s confirmation and its downgrade box, with yes or no (default yes); several answers, joined by &quot;,&quot;, go to the boxes in order, the last to any box after them.</source>
        <translation>Skript: die Ja/Nein-Fragen, die Bestätigung des Laufs und seine Downgrade-Frage, mit yes oder no beantworten (Vorgabe yes); mehrere Antworten, durch „,“ verbunden, gehen der Reihe nach an die Fragen, die letzte an jede weitere.</translation>
    </message>
</context>
<context>
    <name>Zephon::Host::SiteSession</name>
    <message>
        <source>The site&apos;s device %1 (%2) cannot be simulated: %3</source>
        <translation>Das Gerät %1 (%2) der Anlage kann nicht simuliert werden: %3</translation>
    </message>
</context>
<context>
    <name>Zephon::Host::WindowShot</name>
    <message>
        <source>The screenshot %1 is a folder.</source>
        <translation>Das Bildschirmfoto %1 ist ein Ordner.</translation>
    </message>
    <message>
        <source>The folder of the screenshot %1 does not exist.</source>
        <translation>Der Ordner des Bildschirmfotos %1 existiert nicht.</translation>
    </message>
    <message>
        <source>The screenshot %1 cannot be written.</source>
        <translation>Das Bildschirmfoto %1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The screenshot %1 is not a regular file (a FIFO, a socket or a device); it is not replaced.</source>
        <translation>Das Bildschirmfoto %1 ist keine reguläre Datei (ein FIFO, ein Socket oder ein Gerät); es wird nicht ersetzt.</translation>
    </message>
    <message>
        <source>Cannot write the screenshot %1: %2</source>
        <translation>Das Bildschirmfoto %1 kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Remind</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>zephon: there is no display to show the window on (DISPLAY is not set). Run it on a desktop, or give it a scripted session (see --help), which needs no display.</source>
        <translation>zephon: Es gibt keinen Bildschirm, auf dem das Fenster erscheinen kann (DISPLAY ist nicht gesetzt). Starten Sie es auf einem Desktop, oder geben Sie ihm eine geskriptete Sitzung (siehe --help), die keinen Bildschirm braucht.</translation>
    </message>
    <message>
        <source>There is no catalogue for the language %1. The languages are: %2.</source>
        <translation>Für die Sprache %1 gibt es keinen Katalog. Die Sprachen sind: %2.</translation>
    </message>
    <message>
        <source>There is no mode %1. The modes are: %2.</source>
        <translation>Es gibt keinen Modus %1. Die Modi sind: %2.</translation>
    </message>
</context>
</TS>
