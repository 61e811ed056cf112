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
