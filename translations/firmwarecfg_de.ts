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
        <source>Select outdated</source>
        <translation>Veraltete auswählen</translation>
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
        <source>Package</source>
        <translation>Paket</translation>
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
        <source>Save roll-call…</source>
        <translation>Appell speichern…</translation>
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
        <source>Retry failed</source>
        <translation>Fehlgeschlagene wiederholen</translation>
    </message>
</context>
<context>
    <name>FirmwareCfg::Internal::ImageSource</name>
    <message>
        <source>the image changed while it was being sent</source>
        <translation>das Image hat sich während des Sendens verändert</translation>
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
    <name>FirmwareCfg::Internal::PackageWriter</name>
    <message>
        <source>cannot create the folder</source>
        <translation>Der Ordner kann nicht angelegt werden</translation>
    </message>
</context>
</TS>
