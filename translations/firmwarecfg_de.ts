<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>FirmwareCfg::Internal::FirmwareCfgMode</name>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Switch to Firmware module</source>
        <translation>Zum Firmware-Modul wechseln</translation>
    </message>
</context>
<context>
    <name>FirmwareCfg::Internal::FirmwareUpgrade</name>
    <message>
        <source>Choose Update files file</source>
        <translation>Aktualisierungsdatei wählen</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Upgrade files</source>
        <translation>Aktualisierungsdateien</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Advanced setting</source>
        <translation>Erweiterte Einstellung</translation>
    </message>
    <message>
        <source>Machine Update</source>
        <translation>Geräte-Update</translation>
    </message>
    <message>
        <source>Detect Version</source>
        <translation>Version ermitteln</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>All Update</source>
        <translation>Alles aktualisieren</translation>
    </message>
    <message>
        <source>Please select the device and upgrade file</source>
        <translation>Bitte Gerät und Aktualisierungsdatei wählen</translation>
    </message>
    <message>
        <source>update completed!</source>
        <translation>Aktualisierung abgeschlossen!</translation>
    </message>
    <message>
        <source>There is no upgrade option!</source>
        <translation>Es ist nichts zum Aktualisieren ausgewählt!</translation>
    </message>
    <message>
        <source>Upload file failed!</source>
        <translation>Hochladen der Datei fehlgeschlagen!</translation>
    </message>
    <message>
        <source>Upload file progress: %1%</source>
        <translation>Fortschritt beim Hochladen: %1%</translation>
    </message>
    <message>
        <source>Upgrade has been completed: %1%</source>
        <translation>Aktualisierung abgeschlossen zu: %1%</translation>
    </message>
    <message>
        <source>Remind</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>update successed!</source>
        <translation>Aktualisierung erfolgreich!</translation>
    </message>
    <message>
        <source>Upgrade failed!</source>
        <translation>Aktualisierung fehlgeschlagen!</translation>
    </message>
    <message>
        <source>The device will restart, please wait!</source>
        <translation>Das Gerät startet neu, bitte warten!</translation>
    </message>
    <message>
        <source>The device did not come back after its restart!</source>
        <translation>Das Gerät ist nach dem Neustart nicht zurückgekehrt!</translation>
    </message>
    <message>
        <source>Please select equipment!</source>
        <translation>Bitte ein Gerät wählen!</translation>
    </message>
    <message>
        <source>There is no upgrade for the upgrade package!</source>
        <translation>Das Aktualisierungspaket enthält nichts für dieses Gerät!</translation>
    </message>
    <message>
        <source>Choose Update file!</source>
        <translation>Aktualisierungsdatei wählen!</translation>
    </message>
    <message>
        <source>Choose Update files directory!</source>
        <translation>Ordner der Aktualisierungsdateien wählen!</translation>
    </message>
    <message>
        <source>Being updated %2 of %1,the file %3/%4 has been completed %5%</source>
        <translation>%2 von %1 wird aktualisiert, Datei %3/%4 zu %5% abgeschlossen</translation>
    </message>
    <message>
        <source>Upgrade error,Type %1,Section Type:%2, Error Code:%3.</source>
        <translation>Aktualisierungsfehler, Typ %1, Abschnittstyp: %2, Fehlercode: %3.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Update </source>
        <translation>Aktualisierung von </translation>
    </message>
    <message>
        <source> successful!</source>
        <translation> erfolgreich!</translation>
    </message>
    <message>
        <source> failure!</source>
        <translation> fehlgeschlagen!</translation>
    </message>
    <message>
        <source>This update is complete!</source>
        <translation>Diese Aktualisierung ist abgeschlossen!</translation>
    </message>
    <message>
        <source>The upgrade failed!</source>
        <translation>Die Aktualisierung ist fehlgeschlagen!</translation>
    </message>
    <message>
        <source>The device is being restarted, please wait a moment.</source>
        <translation>Das Gerät wird neu gestartet, bitte einen Moment warten.</translation>
    </message>
    <message>
        <source>Please wait. . .</source>
        <translation>Bitte warten . . .</translation>
    </message>
    <message>
        <source>mainControl</source>
        <translation>Hauptsteuerung</translation>
    </message>
    <message>
        <source>backPlane</source>
        <translation>Rückwandplatine</translation>
    </message>
    <message>
        <source>inputCard</source>
        <translation>Eingangskarte</translation>
    </message>
    <message>
        <source>outputCard</source>
        <translation>Ausgangskarte</translation>
    </message>
    <message>
        <source>Data Lenth Error</source>
        <translation>Fehler in der Datenlänge</translation>
    </message>
    <message>
        <source>Time Out</source>
        <translation>Zeitüberschreitung</translation>
    </message>
    <message>
        <source>Recive Data Lenth Error</source>
        <translation>Fehler in der Länge der empfangenen Daten</translation>
    </message>
    <message>
        <source>Unkown Error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <source>check sum Error</source>
        <translation>Prüfsummenfehler</translation>
    </message>
    <message>
        <source>Send Error</source>
        <translation>Sendefehler</translation>
    </message>
    <message>
        <source>Recive Data Error</source>
        <translation>Fehler beim Datenempfang</translation>
    </message>
    <message>
        <source>IO Error</source>
        <translation>E/A-Fehler</translation>
    </message>
    <message>
        <source>pack Error</source>
        <translation>Paketfehler</translation>
    </message>
    <message>
        <source>data illegal Error</source>
        <translation>Ungültige Daten</translation>
    </message>
    <message>
        <source>addr not response Error</source>
        <translation>Adresse antwortet nicht</translation>
    </message>
    <message>
        <source>The current device is not online!</source>
        <translation>Das aktuelle Gerät ist nicht online!</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Are you sure to upgrade?</source>
        <translation>Wirklich aktualisieren?</translation>
    </message>
    <message>
        <source>Click Yes will be upgraded directly, unsaved data will be lost, click No will cancel the restart?</source>
        <translation>Mit „Ja“ wird sofort aktualisiert, nicht gespeicherte Daten gehen verloren; mit „Nein“ wird abgebrochen.</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Upgrade package configuration information error!</source>
        <translation>Die Konfiguration des Aktualisierungspakets ist fehlerhaft!</translation>
    </message>
    <message>
        <source>Upgrade verification check!</source>
        <translation>Aktualisierung wird überprüft!</translation>
    </message>
    <message>
        <source>Upgrade exception!</source>
        <translation>Aktualisierung mit Auffälligkeiten!</translation>
    </message>
    <message>
        <source>%1 Daughter card abnormal,Please power off the device and try to upgrade again!</source>
        <translation>Tochterkarte %1 auffällig, bitte das Gerät ausschalten und die Aktualisierung erneut versuchen!</translation>
    </message>
    <message>
        <source>Component</source>
        <translation>Komponente</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Main Controller</source>
        <translation>Hauptsteuerung</translation>
    </message>
    <message>
        <source>Syncing device data , please wait.</source>
        <translation>Gerätedaten werden abgeglichen, bitte warten.</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Upload file failed! The image changed while it was being sent.</source>
        <translation>Hochladen der Datei fehlgeschlagen! Das Image hat sich während des Sendens verändert.</translation>
    </message>
    <message>
        <source>Upgrade verification failed: the device refused to send its slot list.</source>
        <translation>Prüfung nach der Aktualisierung fehlgeschlagen: Das Gerät hat das Senden seiner Steckplatzliste verweigert.</translation>
    </message>
    <message>
        <source>Upgrade verification failed: the device did not answer with its slot list.</source>
        <translation>Prüfung nach der Aktualisierung fehlgeschlagen: Das Gerät hat seine Steckplatzliste nicht gesendet.</translation>
    </message>
    <message>
        <source>Upgrade verification failed: the device&apos;s slot list could not be read.</source>
        <translation>Prüfung nach der Aktualisierung fehlgeschlagen: Die Steckplatzliste des Geräts konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The versions could not be read from the device: %1</source>
        <translation>Die Versionen konnten nicht vom Gerät gelesen werden: %1</translation>
    </message>
    <message>
        <source>Retry failed</source>
        <translation>Fehlgeschlagene wiederholen</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message>
        <source>%1 (%2, serial number %3)</source>
        <translation>%1 (%2, Seriennummer %3)</translation>
    </message>
    <message>
        <source>Also upgrade…</source>
        <translation>Auch aktualisieren…</translation>
    </message>
    <message numerus="yes">
        <source>Also upgrade… (%n)</source>
        <translation>
            <numerusform>Auch aktualisieren… (%n)</numerusform>
            <numerusform>Auch aktualisieren… (%n)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Are you sure to upgrade %n device(s)?</source>
        <translation>
            <numerusform>Wirklich %n Gerät aktualisieren?</numerusform>
            <numerusform>Wirklich %n Geräte aktualisieren?</numerusform>
        </translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>Wartet</translation>
    </message>
    <message>
        <source>Upload %1%</source>
        <translation>Übertragung %1%</translation>
    </message>
    <message>
        <source>Upgrade %1%</source>
        <translation>Aktualisierung %1%</translation>
    </message>
    <message>
        <source>Restarting</source>
        <translation>Neustart</translation>
    </message>
    <message>
        <source>Succeeded</source>
        <translation>Erfolgreich</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Abgebrochen</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n other device(s) upgraded</source>
        <translation>
            <numerusform>%1 von %n weiteren Gerät aktualisiert</numerusform>
            <numerusform>%1 von %n weiteren Geräten aktualisiert</numerusform>
        </translation>
    </message>
    <message>
        <source>The upgrade package was refused.</source>
        <translation>Das Aktualisierungspaket wurde abgelehnt.</translation>
    </message>
    <message>
        <source>The upgrade package cannot be used:
%1</source>
        <translation>Das Aktualisierungspaket kann nicht verwendet werden:
%1</translation>
    </message>
    <message>
        <source>Checking the upgrade package: %1%</source>
        <translation>Aktualisierungspaket wird geprüft: %1%</translation>
    </message>
    <message>
        <source>not signed</source>
        <translation>nicht signiert</translation>
    </message>
    <message>
        <source>signed by %1</source>
        <translation>signiert von %1</translation>
    </message>
    <message>
        <source>The upgrade package has no checksum list; its files cannot be checked.</source>
        <translation>Das Aktualisierungspaket hat keine Prüfsummenliste; seine Dateien können nicht geprüft werden.</translation>
    </message>
    <message>
        <source>The upgrade package is whole; %1.</source>
        <translation>Das Aktualisierungspaket ist vollständig; %1.</translation>
    </message>
    <message>
        <source>%1 changed after the package was checked; it was not written.</source>
        <translation>%1 wurde nach der Prüfung des Pakets verändert und nicht geschrieben.</translation>
    </message>
    <message>
        <source>There is no upgrade for the upgrade package: %1.</source>
        <translation>Das Aktualisierungspaket enthält nichts für dieses Gerät: %1.</translation>
    </message>
    <message>
        <source>Select outdated</source>
        <translation>Veraltete auswählen</translation>
    </message>
    <message>
        <source>Save roll-call…</source>
        <translation>Appell speichern…</translation>
    </message>
    <message>
        <source>Check the components whose package version is newer than the device&apos;s or cannot be compared</source>
        <translation>Die Komponenten ankreuzen, deren Paketversion neuer als die des Geräts ist oder sich nicht vergleichen lässt</translation>
    </message>
    <message>
        <source>The package holds a newer version than the device runs.</source>
        <translation>Das Paket enthält eine neuere Version, als das Gerät ausführt.</translation>
    </message>
    <message>
        <source>The package holds the version the device runs.</source>
        <translation>Das Paket enthält die Version, die das Gerät ausführt.</translation>
    </message>
    <message>
        <source>The package holds an older version than the device runs: writing it is a downgrade.</source>
        <translation>Das Paket enthält eine ältere Version, als das Gerät ausführt: Sie zu schreiben ist ein Downgrade.</translation>
    </message>
    <message>
        <source>The versions cannot be compared.</source>
        <translation>Die Versionen lassen sich nicht vergleichen.</translation>
    </message>
    <message>
        <source>%1 %2: %3 → %4</source>
        <translation>%1 %2: %3 → %4</translation>
    </message>
    <message>
        <source>no version</source>
        <translation>keine Version</translation>
    </message>
    <message>
        <source>Nothing the package holds is to be written.</source>
        <translation>Nichts aus dem Paket wird geschrieben.</translation>
    </message>
    <message>
        <source>To be written (%1 parts, %2 in all):
%3</source>
        <translation>Zu schreiben (%1 Teile, insgesamt %2):
%3</translation>
    </message>
    <message>
        <source>Downgrade</source>
        <translation>Downgrade</translation>
    </message>
    <message>
        <source>The package holds older firmware than the device runs. Write it all the same?</source>
        <translation>Das Paket enthält ältere Firmware, als das Gerät ausführt. Trotzdem schreiben?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1: %2 → %3</source>
        <translation>%1: %2 → %3</translation>
    </message>
    <message>
        <source>(the package holds %1)</source>
        <translation>(das Paket enthält %1)</translation>
    </message>
    <message>
        <source>Roll-call: %1 of %2 parts run what the package holds.</source>
        <translation>Appell: %1 von %2 Teilen laufen mit der Version des Pakets.</translation>
    </message>
    <message>
        <source>Did not change: %1.</source>
        <translation>Unverändert: %1.</translation>
    </message>
    <message>
        <source>Roll-call: the versions could not be read again: %1</source>
        <translation>Appell: Die Versionen konnten nicht erneut gelesen werden: %1</translation>
    </message>
    <message>
        <source>Save roll-call</source>
        <translation>Appell speichern</translation>
    </message>
    <message>
        <source>Roll-call (*.json *.csv)</source>
        <translation>Appell (*.json *.csv)</translation>
    </message>
    <message>
        <source>The roll-call could not be written to %1: %2</source>
        <translation>Der Appell konnte nicht nach %1 geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Package</source>
        <translation>Paket</translation>
    </message>
    <message>
        <source>The device is still upgrading (%1 %); nothing was sent.</source>
        <translation>Das Gerät aktualisiert noch (%1 %); es wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>Upgrade failed! The device answering is not the one being upgraded.</source>
        <translation>Aktualisierung fehlgeschlagen! Das antwortende Gerät ist nicht das, das aktualisiert wird.</translation>
    </message>
    <message>
        <source>%1 is not what the package check found; it was not written.</source>
        <translation>%1 ist nicht, was die Prüfung des Pakets fand; es wurde nicht geschrieben.</translation>
    </message>
    <message>
        <source>%1 not written (offline)</source>
        <translation>%1 nicht geschrieben (offline)</translation>
    </message>
    <message>
        <source>%1 did not come back</source>
        <translation>%1 ist nicht zurückgekommen</translation>
    </message>
    <message>
        <source>%1 not at the package&apos;s version</source>
        <translation>%1 nicht auf der Version des Pakets</translation>
    </message>
    <message>
        <source>update completed</source>
        <translation>Aktualisierung abgeschlossen</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>Not fitted, not sent: %1</source>
        <translation>Nicht bestückt, nicht gesendet: %1</translation>
    </message>
    <message>
        <source>%1: offline: not written</source>
        <translation>%1: offline: nicht geschrieben</translation>
    </message>
    <message>
        <source>The device&apos;s slot list could not be read: a card that is offline is not known.</source>
        <translation>Die Steckplatzliste des Geräts konnte nicht gelesen werden: eine Karte, die offline ist, ist nicht bekannt.</translation>
    </message>
    <message>
        <source>Not written (offline): %1.</source>
        <translation>Nicht geschrieben (offline): %1.</translation>
    </message>
    <message>
        <source>Not back: %1.</source>
        <translation>Nicht zurück: %1.</translation>
    </message>
    <message>
        <source>Not at the package&apos;s version: %1.</source>
        <translation>Nicht auf der Version des Pakets: %1.</translation>
    </message>
</context>
<context>
    <name>FirmwareCfg::Internal::HistoryListing</name>
    <message>
        <source>%1  %2  %3  %4  %5  %6  %7
</source>
        <translation>%1  %2  %3  %4  %5  %6  %7
</translation>
    </message>
    <message>
        <source>STARTED</source>
        <translation>BEGONNEN</translation>
    </message>
    <message>
        <source>STATE</source>
        <translation>ZUSTAND</translation>
    </message>
    <message>
        <source>TOOL</source>
        <translation>WERKZEUG</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>GERÄT</translation>
    </message>
    <message>
        <source>PATH</source>
        <translation>WEG</translation>
    </message>
    <message>
        <source>LAST PART</source>
        <translation>LETZTER TEIL</translation>
    </message>
    <message>
        <source>PACKAGE</source>
        <translation>PAKET</translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation> (%1)</translation>
    </message>
</context>
<context>
    <name>FirmwareCfg::Internal::HistoryLocation</name>
    <message>
        <source>The history store is not named: give a file or a postgresql:// address.</source>
        <translation>Der Speicher des Verlaufs ist nicht genannt: Geben Sie eine Datei oder eine postgresql://-Adresse an.</translation>
    </message>
    <message>
        <source>%1 is no PostgreSQL address: %2</source>
        <translation>%1 ist keine PostgreSQL-Adresse: %2</translation>
    </message>
    <message>
        <source>The PostgreSQL address carries a password; the history takes it only from PGPASSWORD or ~/.pgpass, never from the command line.</source>
        <translation>Die PostgreSQL-Adresse enthält ein Passwort; der Verlauf nimmt es nur aus PGPASSWORD oder ~/.pgpass, nie von der Befehlszeile.</translation>
    </message>
    <message>
        <source>%1 names no database: write postgresql://USER@HOST/DATABASE.</source>
        <translation>%1 nennt keine Datenbank: Schreiben Sie postgresql://USER@HOST/DATABASE.</translation>
    </message>
    <message>
        <source>%1: the address takes no setting %2, only host.</source>
        <translation>%1: Die Adresse nimmt keine Einstellung %2, nur host.</translation>
    </message>
    <message>
        <source>%1 names its server twice.</source>
        <translation>%1 nennt seinen Server zweimal.</translation>
    </message>
</context>
<context>
    <name>FirmwareCfg::Internal::HistoryRecorder</name>
    <message>
        <source>The part under way is not recorded:</source>
        <translation>Der laufende Teil ist nicht verzeichnet:</translation>
    </message>
    <message>
        <source>The end of a part is not recorded:</source>
        <translation>Das Ende eines Teils ist nicht verzeichnet:</translation>
    </message>
    <message>
        <source>The end of the run is not recorded:</source>
        <translation>Das Ende des Laufs ist nicht verzeichnet:</translation>
    </message>
</context>
<context>
    <name>FirmwareCfg::Internal::HistoryStore</name>
    <message>
        <source>The upgrade history %1 cannot be used: %2</source>
        <translation>Der Upgrade-Verlauf %1 kann nicht verwendet werden: %2</translation>
    </message>
    <message>
        <source>the database driver is not installed (%1)</source>
        <translation>der Datenbanktreiber ist nicht installiert (%1)</translation>
    </message>
    <message>
        <source>its folder cannot be made</source>
        <translation>sein Ordner kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>its schema is version %1, newer than this program&apos;s %2; use a newer program or another store</source>
        <translation>sein Schema hat Version %1, neuer als die %2 dieses Programms; verwenden Sie ein neueres Programm oder einen anderen Speicher</translation>
    </message>
    <message>
        <source>its schema version &apos;%1&apos; is not a number</source>
        <translation>seine Schemaversion „%1“ ist keine Zahl</translation>
    </message>
    <message>
        <source>it is not open</source>
        <translation>er ist nicht geöffnet</translation>
    </message>
    <message>
        <source>the new run got no id</source>
        <translation>der neue Lauf erhielt keine Kennung</translation>
    </message>
    <message>
        <source>Run %1 of the history is damaged (started &apos;%2&apos;, ended &apos;%3&apos;, outcome &apos;%4&apos;); it is left out.</source>
        <translation>Lauf %1 des Verlaufs ist beschädigt (begonnen „%2“, beendet „%3“, Ergebnis „%4“); er wird ausgelassen.</translation>
    </message>
</context>
<context>
    <name>FirmwareCfg::Internal::ImageSource</name>
    <message>
        <source>the image changed while it was being sent</source>
        <translation>das Image hat sich während des Sendens verändert</translation>
    </message>
    <message>
        <source>the image is not the one that was checked</source>
        <translation>das Abbild ist nicht das geprüfte</translation>
    </message>
</context>
<context>
    <name>FirmwareCfg::Internal::NProgressBarCtr</name>
    <message>
        <source>Failure</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <source>Succeed</source>
        <translation>Erfolgreich</translation>
    </message>
</context>
<context>
    <name>FirmwareCfg::Internal::NUpdataConfig</name>
    <message>
        <source>%1 does not exist</source>
        <translation>%1 existiert nicht</translation>
    </message>
    <message>
        <source>%1 holds no PackageCfg.xml: it is no package folder</source>
        <translation>%1 enthält keine PackageCfg.xml: es ist kein Paketordner</translation>
    </message>
    <message>
        <source>its PackageCfg.xml cannot be read: %1</source>
        <translation>seine PackageCfg.xml kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>%1 is no image: its header names no card</source>
        <translation>%1 ist kein Image: sein Kopf nennt keine Karte</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 is no image: its header is longer than the limit of %2 MiB</source>
        <translation>%1 ist kein Image: sein Kopf ist länger als die Grenze von %2 MiB</translation>
    </message>
    <message>
        <source>%1 is no image: the header it announces is longer than the file</source>
        <translation>%1 ist kein Image: der angekündigte Kopf ist länger als die Datei</translation>
    </message>
</context>
<context>
    <name>FirmwareCfg::Internal::PackageIntegrity</name>
    <message>
        <source>%1: cannot be read</source>
        <translation>%1: nicht lesbar</translation>
    </message>
    <message>
        <source>%1: missing</source>
        <translation>%1: fehlt</translation>
    </message>
    <message>
        <source>%1: changed</source>
        <translation>%1: verändert</translation>
    </message>
    <message>
        <source>%1: unreadable</source>
        <translation>%1: nicht lesbar</translation>
    </message>
    <message>
        <source>%1: unreadable (%2)</source>
        <translation>%1: nicht lesbar (%2)</translation>
    </message>
    <message>
        <source>%1: names a path outside the package; not opened</source>
        <translation>%1: nennt einen Pfad außerhalb des Pakets; nicht geöffnet</translation>
    </message>
    <message>
        <source>%1: used by the package but not in the checksum list</source>
        <translation>%1: vom Paket verwendet, aber nicht in der Prüfsummenliste</translation>
    </message>
    <message>
        <source>%1: the checksum list is not valid: %2</source>
        <translation>%1: die Prüfsummenliste ist ungültig: %2</translation>
    </message>
    <message>
        <source>%1 %2; it is not read</source>
        <translation>%1 %2; sie wird nicht gelesen</translation>
    </message>
    <message>
        <source>%1: resolves outside the module folder; not opened</source>
        <translation>%1: führt aus dem Modulordner hinaus; nicht geöffnet</translation>
    </message>
    <message>
        <source>%1: listed twice with different digests</source>
        <translation>%1: zweimal mit verschiedenen Prüfsummen aufgeführt</translation>
    </message>
</context>
<context>
    <name>FirmwareCfg::Internal::PackageSignature</name>
    <message>
        <source>%1: cannot create the key file: %2</source>
        <translation>%1: die Schlüsseldatei kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>%1: a key of that name is there; it is not replaced</source>
        <translation>%1: ein Schlüssel dieses Namens ist vorhanden; er wird nicht ersetzt</translation>
    </message>
    <message>
        <source>cannot make an Ed25519 key</source>
        <translation>es kann kein Ed25519-Schlüssel erzeugt werden</translation>
    </message>
    <message>
        <source>cannot write an Ed25519 key</source>
        <translation>ein Ed25519-Schlüssel kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>%1: the key does not sign</source>
        <translation>%1: der Schlüssel signiert nicht</translation>
    </message>
    <message>
        <source>the signature file does not read</source>
        <translation>die Signaturdatei lässt sich nicht lesen</translation>
    </message>
    <message>
        <source>signed by a key that is not trusted (none of the keys in %1); put its public key (.pub) there, or name the folder that holds it with --trust DIR</source>
        <translation>signiert mit einem nicht vertrauenswürdigen Schlüssel (keiner der Schlüssel in %1); legen Sie seinen öffentlichen Schlüssel (.pub) dort ab oder nennen Sie den Ordner, der ihn enthält, mit --trust DIR</translation>
    </message>
    <message>
        <source>the signature by %1 does not verify</source>
        <translation>die Signatur von %1 ist nicht gültig</translation>
    </message>
    <message>
        <source>%1: cannot write the key file: %2</source>
        <translation>%1: die Schlüsseldatei kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>the trust folder %1 is writable by group or others; its keys are not trusted (chmod go-w)</source>
        <translation>der Vertrauensordner %1 ist für Gruppe oder andere beschreibbar; seinen Schlüsseln wird nicht vertraut (chmod go-w)</translation>
    </message>
    <message>
        <source>the trusted key %1 %2; the trust folder is not used</source>
        <translation>der vertrauenswürdige Schlüssel %1 %2; der Vertrauensordner wird nicht verwendet</translation>
    </message>
    <message>
        <source>%1 is readable by group or others; keep it to its owner (chmod 600)</source>
        <translation>%1 ist für Gruppe oder andere lesbar; nur sein Besitzer darf ihn lesen (chmod 600)</translation>
    </message>
    <message>
        <source>%1 is protected by a pass phrase; sign takes an unprotected key</source>
        <translation>%1 ist durch eine Passphrase geschützt; sign nimmt nur einen ungeschützten Schlüssel</translation>
    </message>
    <message>
        <source>%1 is no Ed25519 private key</source>
        <translation>%1 ist kein privater Ed25519-Schlüssel</translation>
    </message>
    <message>
        <source>%1 is not signed; the trust folder %2 requires a signature</source>
        <translation>%1 ist nicht signiert; der Vertrauensordner %2 verlangt eine Signatur</translation>
    </message>
</context>
<context>
    <name>FirmwareCfg::Internal::PackageWriter</name>
    <message>
        <source>cannot create the folder</source>
        <translation>Der Ordner kann nicht angelegt werden</translation>
    </message>
</context>
<context>
    <name>FirmwareCfg::Internal::UploadSender</name>
    <message>
        <source>the device&apos;s answer could not be read</source>
        <translation>die Antwort des Geräts ist nicht lesbar</translation>
    </message>
    <message>
        <source>no data moved for %1 ms</source>
        <translation>seit %1 ms wurden keine Daten übertragen</translation>
    </message>
</context>
</TS>
