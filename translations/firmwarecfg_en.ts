<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>FirmwareCfg::Internal::FirmwareCfgMode</name>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Switch to Firmware module</source>
        <translation>Switch to Firmware module</translation>
    </message>
</context>
<context>
    <name>FirmwareCfg::Internal::FirmwareUpgrade</name>
    <message>
        <source>Choose Update files file</source>
        <translation>Choose Update files file</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>Upgrade files</source>
        <translation>Upgrade files</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>Advanced setting</source>
        <translation>Advanced setting</translation>
    </message>
    <message>
        <source>Machine Update</source>
        <translation>Machine Update</translation>
    </message>
    <message>
        <source>Detect Version</source>
        <translation>Detect Version</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>All Update</source>
        <translation>All Update</translation>
    </message>
    <message>
        <source>Please select the device and upgrade file</source>
        <translation>Please select the device and upgrade file</translation>
    </message>
    <message>
        <source>update completed!</source>
        <translation>update completed!</translation>
    </message>
</context>
<context>
    <name>FirmwareCfg::Internal::NProgressBarCtr</name>
    <message>
        <source>Failure</source>
        <translation>Failure</translation>
    </message>
    <message>
        <source>Succeed</source>
        <translation>Succeed</translation>
    </message>
</context>
<context>
    <name>FirmwareCfg::Internal::PackageWriter</name>
    <message>
        <source>cannot create the folder</source>
        <translation>cannot create the folder</translation>
    </message>
</context>
</TS>
