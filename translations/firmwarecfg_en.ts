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
    <message>
        <source>There is no upgrade option!</source>
        <translation>There is no upgrade option!</translation>
    </message>
    <message>
        <source>Upload file failed!</source>
        <translation>Upload file failed!</translation>
    </message>
    <message>
        <source>Upload file progress: %1%</source>
        <translation>Upload file progress: %1%</translation>
    </message>
    <message>
        <source>Upgrade has been completed: %1%</source>
        <translation>Upgrade has been completed: %1%</translation>
    </message>
    <message>
        <source>Remind</source>
        <translation>Remind</translation>
    </message>
    <message>
        <source>update successed!</source>
        <translation>update successed!</translation>
    </message>
    <message>
        <source>Upgrade failed!</source>
        <translation>Upgrade failed!</translation>
    </message>
    <message>
        <source>The device will restart, please wait!</source>
        <translation>The device will restart, please wait!</translation>
    </message>
    <message>
        <source>The device did not come back after its restart!</source>
        <translation>The device did not come back after its restart!</translation>
    </message>
    <message>
        <source>Please select equipment!</source>
        <translation>Please select equipment!</translation>
    </message>
    <message>
        <source>There is no upgrade for the upgrade package!</source>
        <translation>There is no upgrade for the upgrade package!</translation>
    </message>
    <message>
        <source>Choose Update file!</source>
        <translation>Choose Update file!</translation>
    </message>
    <message>
        <source>Choose Update files directory!</source>
        <translation>Choose Update files directory!</translation>
    </message>
    <message>
        <source>Being updated %2 of %1,the file %3/%4 has been completed %5%</source>
        <translation>Being updated %2 of %1,the file %3/%4 has been completed %5%</translation>
    </message>
    <message>
        <source>Upgrade error,Type %1,Section Type:%2, Error Code:%3.</source>
        <translation>Upgrade error,Type %1,Section Type:%2, Error Code:%3.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Update </source>
        <translation>Update </translation>
    </message>
    <message>
        <source> successful!</source>
        <translation> successful!</translation>
    </message>
    <message>
        <source> failure!</source>
        <translation> failure!</translation>
    </message>
    <message>
        <source>This update is complete!</source>
        <translation>This update is complete!</translation>
    </message>
    <message>
        <source>The upgrade failed!</source>
        <translation>The upgrade failed!</translation>
    </message>
    <message>
        <source>The device is being restarted, please wait a moment.</source>
        <translation>The device is being restarted, please wait a moment.</translation>
    </message>
    <message>
        <source>Please wait. . .</source>
        <translation>Please wait. . .</translation>
    </message>
    <message>
        <source>mainControl</source>
        <translation>mainControl</translation>
    </message>
    <message>
        <source>backPlane</source>
        <translation>backPlane</translation>
    </message>
    <message>
        <source>inputCard</source>
        <translation>inputCard</translation>
    </message>
    <message>
        <source>outputCard</source>
        <translation>outputCard</translation>
    </message>
    <message>
        <source>Data Lenth Error</source>
        <translation>Data Lenth Error</translation>
    </message>
    <message>
        <source>Time Out</source>
        <translation>Time Out</translation>
    </message>
    <message>
        <source>Recive Data Lenth Error</source>
        <translation>Recive Data Lenth Error</translation>
    </message>
    <message>
        <source>Unkown Error</source>
        <translation>Unkown Error</translation>
    </message>
    <message>
        <source>check sum Error</source>
        <translation>check sum Error</translation>
    </message>
    <message>
        <source>Send Error</source>
        <translation>Send Error</translation>
    </message>
    <message>
        <source>Recive Data Error</source>
        <translation>Recive Data Error</translation>
    </message>
    <message>
        <source>IO Error</source>
        <translation>IO Error</translation>
    </message>
    <message>
        <source>pack Error</source>
        <translation>pack Error</translation>
    </message>
    <message>
        <source>data illegal Error</source>
        <translation>data illegal Error</translation>
    </message>
    <message>
        <source>addr not response Error</source>
        <translation>addr not response Error</translation>
    </message>
    <message>
        <source>The current device is not online!</source>
        <translation>The current device is not online!</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>Tip</translation>
    </message>
    <message>
        <source>Are you sure to upgrade?</source>
        <translation>Are you sure to upgrade?</translation>
    </message>
    <message>
        <source>Click Yes will be upgraded directly, unsaved data will be lost, click No will cancel the restart?</source>
        <translation>Click Yes will be upgraded directly, unsaved data will be lost, click No will cancel the restart?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Upgrade package configuration information error!</source>
        <translation>Upgrade package configuration information error!</translation>
    </message>
    <message>
        <source>Upgrade verification check!</source>
        <translation>Upgrade verification check!</translation>
    </message>
    <message>
        <source>Upgrade exception!</source>
        <translation>Upgrade exception!</translation>
    </message>
    <message>
        <source>%1 Daughter card abnormal,Please power off the device and try to upgrade again!</source>
        <translation>%1 Daughter card abnormal,Please power off the device and try to upgrade again!</translation>
    </message>
    <message>
        <source>Component</source>
        <translation>Component</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Main Controller</source>
        <translation>Main Controller</translation>
    </message>
    <message>
        <source>Syncing device data , please wait.</source>
        <translation>Syncing device data , please wait.</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>Upload file failed! The image changed while it was being sent.</source>
        <translation>Upload file failed! The image changed while it was being sent.</translation>
    </message>
    <message>
        <source>Upgrade verification failed: the device refused to send its slot list.</source>
        <translation>Upgrade verification failed: the device refused to send its slot list.</translation>
    </message>
    <message>
        <source>Upgrade verification failed: the device did not answer with its slot list.</source>
        <translation>Upgrade verification failed: the device did not answer with its slot list.</translation>
    </message>
    <message>
        <source>Upgrade verification failed: the device&apos;s slot list could not be read.</source>
        <translation>Upgrade verification failed: the device&apos;s slot list could not be read.</translation>
    </message>
    <message>
        <source>The versions could not be read from the device: %1</source>
        <translation>The versions could not be read from the device: %1</translation>
    </message>
    <message>
        <source>Retry failed</source>
        <translation>Retry failed</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Outcome</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>%1 (%2, serial number %3)</source>
        <translation>%1 (%2, serial number %3)</translation>
    </message>
    <message>
        <source>Also upgrade…</source>
        <translation>Also upgrade…</translation>
    </message>
    <message numerus="yes">
        <source>Also upgrade… (%n)</source>
        <translation>
            <numerusform>Also upgrade… (%n)</numerusform>
            <numerusform>Also upgrade… (%n)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Are you sure to upgrade %n device(s)?</source>
        <translation>
            <numerusform>Are you sure to upgrade %n device?</numerusform>
            <numerusform>Are you sure to upgrade %n devices?</numerusform>
        </translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>Waiting</translation>
    </message>
    <message>
        <source>Upload %1%</source>
        <translation>Upload %1%</translation>
    </message>
    <message>
        <source>Upgrade %1%</source>
        <translation>Upgrade %1%</translation>
    </message>
    <message>
        <source>Restarting</source>
        <translation>Restarting</translation>
    </message>
    <message>
        <source>Succeeded</source>
        <translation>Succeeded</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Stopped</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n other device(s) upgraded</source>
        <translation>
            <numerusform>%1 of %n other device upgraded</numerusform>
            <numerusform>%1 of %n other devices upgraded</numerusform>
        </translation>
    </message>
    <message>
        <source>The upgrade package was refused.</source>
        <translation>The upgrade package was refused.</translation>
    </message>
    <message>
        <source>The upgrade package cannot be used:
%1</source>
        <translation>The upgrade package cannot be used:
%1</translation>
    </message>
    <message>
        <source>Checking the upgrade package: %1%</source>
        <translation>Checking the upgrade package: %1%</translation>
    </message>
    <message>
        <source>not signed</source>
        <translation>not signed</translation>
    </message>
    <message>
        <source>signed by %1</source>
        <translation>signed by %1</translation>
    </message>
    <message>
        <source>The upgrade package has no checksum list; its files cannot be checked.</source>
        <translation>The upgrade package has no checksum list; its files cannot be checked.</translation>
    </message>
    <message>
        <source>The upgrade package is whole; %1.</source>
        <translation>The upgrade package is whole; %1.</translation>
    </message>
    <message>
        <source>%1 changed after the package was checked; it was not written.</source>
        <translation>%1 changed after the package was checked; it was not written.</translation>
    </message>
    <message>
        <source>There is no upgrade for the upgrade package: %1.</source>
        <translation>There is no upgrade for the upgrade package: %1.</translation>
    </message>
    <message>
        <source>Select outdated</source>
        <translation>Select outdated</translation>
    </message>
    <message>
        <source>Save roll-call…</source>
        <translation>Save roll-call…</translation>
    </message>
    <message>
        <source>Check the components whose package version is newer than the device&apos;s or cannot be compared</source>
        <translation>Check the components whose package version is newer than the device&apos;s or cannot be compared</translation>
    </message>
    <message>
        <source>The package holds a newer version than the device runs.</source>
        <translation>The package holds a newer version than the device runs.</translation>
    </message>
    <message>
        <source>The package holds the version the device runs.</source>
        <translation>The package holds the version the device runs.</translation>
    </message>
    <message>
        <source>The package holds an older version than the device runs: writing it is a downgrade.</source>
        <translation>The package holds an older version than the device runs: writing it is a downgrade.</translation>
    </message>
    <message>
        <source>The versions cannot be compared.</source>
        <translation>The versions cannot be compared.</translation>
    </message>
    <message>
        <source>%1 %2: %3 → %4</source>
        <translation>%1 %2: %3 → %4</translation>
    </message>
    <message>
        <source>no version</source>
        <translation>no version</translation>
    </message>
    <message>
        <source>Nothing the package holds is to be written.</source>
        <translation>Nothing the package holds is to be written.</translation>
    </message>
    <message>
        <source>To be written (%1 parts, %2 in all):
%3</source>
        <translation>To be written (%1 parts, %2 in all):
%3</translation>
    </message>
    <message>
        <source>Downgrade</source>
        <translation>Downgrade</translation>
    </message>
    <message>
        <source>The package holds older firmware than the device runs. Write it all the same?</source>
        <translation>The package holds older firmware than the device runs. Write it all the same?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1: %2 → %3</source>
        <translation>%1: %2 → %3</translation>
    </message>
    <message>
        <source>(the package holds %1)</source>
        <translation>(the package holds %1)</translation>
    </message>
    <message>
        <source>Roll-call: %1 of %2 parts run what the package holds.</source>
        <translation>Roll-call: %1 of %2 parts run what the package holds.</translation>
    </message>
    <message>
        <source>Did not change: %1.</source>
        <translation>Did not change: %1.</translation>
    </message>
    <message>
        <source>Roll-call: the versions could not be read again: %1</source>
        <translation>Roll-call: the versions could not be read again: %1</translation>
    </message>
    <message>
        <source>Save roll-call</source>
        <translation>Save roll-call</translation>
    </message>
    <message>
        <source>Roll-call (*.json *.csv)</source>
        <translation>Roll-call (*.json *.csv)</translation>
    </message>
    <message>
        <source>The roll-call could not be written to %1: %2</source>
        <translation>The roll-call could not be written to %1: %2</translation>
    </message>
    <message>
        <source>Package</source>
        <translation>Package</translation>
    </message>
    <message>
        <source>The device is still upgrading (%1 %); nothing was sent.</source>
        <translation>The device is still upgrading (%1 %); nothing was sent.</translation>
    </message>
    <message>
        <source>Upgrade failed! The device answering is not the one being upgraded.</source>
        <translation>Upgrade failed! The device answering is not the one being upgraded.</translation>
    </message>
    <message>
        <source>%1 is not what the package check found; it was not written.</source>
        <translation>%1 is not what the package check found; it was not written.</translation>
    </message>
    <message>
        <source>%1 not written (offline)</source>
        <translation>%1 not written (offline)</translation>
    </message>
    <message>
        <source>%1 did not come back</source>
        <translation>%1 did not come back</translation>
    </message>
    <message>
        <source>%1 not at the package&apos;s version</source>
        <translation>%1 not at the package's version</translation>
    </message>
    <message>
        <source>update completed</source>
        <translation>update completed</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>Not fitted, not sent: %1</source>
        <translation>Not fitted, not sent: %1</translation>
    </message>
    <message>
        <source>%1: offline: not written</source>
        <translation>%1: offline: not written</translation>
    </message>
    <message>
        <source>The device&apos;s slot list could not be read: a card that is offline is not known.</source>
        <translation>The device's slot list could not be read: a card that is offline is not known.</translation>
    </message>
    <message>
        <source>Not written (offline): %1.</source>
        <translation>Not written (offline): %1.</translation>
    </message>
    <message>
        <source>Not back: %1.</source>
        <translation>Not back: %1.</translation>
    </message>
    <message>
        <source>Not at the package&apos;s version: %1.</source>
        <translation>Not at the package's version: %1.</translation>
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
        <translation>STARTED</translation>
    </message>
    <message>
        <source>STATE</source>
        <translation>STATE</translation>
    </message>
    <message>
        <source>TOOL</source>
        <translation>TOOL</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>DEVICE</translation>
    </message>
    <message>
        <source>PATH</source>
        <translation>PATH</translation>
    </message>
    <message>
        <source>LAST PART</source>
        <translation>LAST PART</translation>
    </message>
    <message>
        <source>PACKAGE</source>
        <translation>PACKAGE</translation>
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
        <translation>The history store is not named: give a file or a postgresql:// address.</translation>
    </message>
    <message>
        <source>%1 is no PostgreSQL address: %2</source>
        <translation>%1 is no PostgreSQL address: %2</translation>
    </message>
    <message>
        <source>The PostgreSQL address carries a password; the history takes it only from PGPASSWORD or ~/.pgpass, never from the command line.</source>
        <translation>The PostgreSQL address carries a password; the history takes it only from PGPASSWORD or ~/.pgpass, never from the command line.</translation>
    </message>
    <message>
        <source>%1 names no database: write postgresql://USER@HOST/DATABASE.</source>
        <translation>%1 names no database: write postgresql://USER@HOST/DATABASE.</translation>
    </message>
    <message>
        <source>%1: the address takes no setting %2, only host.</source>
        <translation>%1: the address takes no setting %2, only host.</translation>
    </message>
    <message>
        <source>%1 names its server twice.</source>
        <translation>%1 names its server twice.</translation>
    </message>
</context>
<context>
    <name>FirmwareCfg::Internal::HistoryRecorder</name>
    <message>
        <source>The part under way is not recorded:</source>
        <translation>The part under way is not recorded:</translation>
    </message>
    <message>
        <source>The end of a part is not recorded:</source>
        <translation>The end of a part is not recorded:</translation>
    </message>
    <message>
        <source>The end of the run is not recorded:</source>
        <translation>The end of the run is not recorded:</translation>
    </message>
</context>
<context>
    <name>FirmwareCfg::Internal::HistoryStore</name>
    <message>
        <source>The upgrade history %1 cannot be used: %2</source>
        <translation>The upgrade history %1 cannot be used: %2</translation>
    </message>
    <message>
        <source>the database driver is not installed (%1)</source>
        <translation>the database driver is not installed (%1)</translation>
    </message>
    <message>
        <source>its folder cannot be made</source>
        <translation>its folder cannot be made</translation>
    </message>
    <message>
        <source>its schema is version %1, newer than this program&apos;s %2; use a newer program or another store</source>
        <translation>its schema is version %1, newer than this program&apos;s %2; use a newer program or another store</translation>
    </message>
    <message>
        <source>its schema version &apos;%1&apos; is not a number</source>
        <translation>its schema version &apos;%1&apos; is not a number</translation>
    </message>
    <message>
        <source>it is not open</source>
        <translation>it is not open</translation>
    </message>
    <message>
        <source>the new run got no id</source>
        <translation>the new run got no id</translation>
    </message>
    <message>
        <source>Run %1 of the history is damaged (started &apos;%2&apos;, ended &apos;%3&apos;, outcome &apos;%4&apos;); it is left out.</source>
        <translation>Run %1 of the history is damaged (started &apos;%2&apos;, ended &apos;%3&apos;, outcome &apos;%4&apos;); it is left out.</translation>
    </message>
</context>
<context>
    <name>FirmwareCfg::Internal::ImageSource</name>
    <message>
        <source>the image changed while it was being sent</source>
        <translation>the image changed while it was being sent</translation>
    </message>
    <message>
        <source>the image is not the one that was checked</source>
        <translation>the image is not the one that was checked</translation>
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
    <name>FirmwareCfg::Internal::NUpdataConfig</name>
    <message>
        <source>%1 does not exist</source>
        <translation>%1 does not exist</translation>
    </message>
    <message>
        <source>%1 holds no PackageCfg.xml: it is no package folder</source>
        <translation>%1 holds no PackageCfg.xml: it is no package folder</translation>
    </message>
    <message>
        <source>its PackageCfg.xml cannot be read: %1</source>
        <translation>its PackageCfg.xml cannot be read: %1</translation>
    </message>
    <message>
        <source>%1 is no image: its header names no card</source>
        <translation>%1 is no image: its header names no card</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 cannot be read: %2</translation>
    </message>
    <message>
        <source>%1 is no image: its header is longer than the limit of %2 MiB</source>
        <translation>%1 is no image: its header is longer than the limit of %2 MiB</translation>
    </message>
    <message>
        <source>%1 is no image: the header it announces is longer than the file</source>
        <translation>%1 is no image: the header it announces is longer than the file</translation>
    </message>
</context>
<context>
    <name>FirmwareCfg::Internal::PackageIntegrity</name>
    <message>
        <source>%1: cannot be read</source>
        <translation>%1: cannot be read</translation>
    </message>
    <message>
        <source>%1: missing</source>
        <translation>%1: missing</translation>
    </message>
    <message>
        <source>%1: changed</source>
        <translation>%1: changed</translation>
    </message>
    <message>
        <source>%1: unreadable</source>
        <translation>%1: unreadable</translation>
    </message>
    <message>
        <source>%1: unreadable (%2)</source>
        <translation>%1: unreadable (%2)</translation>
    </message>
    <message>
        <source>%1: names a path outside the package; not opened</source>
        <translation>%1: names a path outside the package; not opened</translation>
    </message>
    <message>
        <source>%1: used by the package but not in the checksum list</source>
        <translation>%1: used by the package but not in the checksum list</translation>
    </message>
    <message>
        <source>%1: the checksum list is not valid: %2</source>
        <translation>%1: the checksum list is not valid: %2</translation>
    </message>
    <message>
        <source>%1 %2; it is not read</source>
        <translation>%1 %2; it is not read</translation>
    </message>
    <message>
        <source>%1: resolves outside the module folder; not opened</source>
        <translation>%1: resolves outside the module folder; not opened</translation>
    </message>
    <message>
        <source>%1: listed twice with different digests</source>
        <translation>%1: listed twice with different digests</translation>
    </message>
</context>
<context>
    <name>FirmwareCfg::Internal::PackageSignature</name>
    <message>
        <source>%1: cannot create the key file: %2</source>
        <translation>%1: cannot create the key file: %2</translation>
    </message>
    <message>
        <source>%1: a key of that name is there; it is not replaced</source>
        <translation>%1: a key of that name is there; it is not replaced</translation>
    </message>
    <message>
        <source>cannot make an Ed25519 key</source>
        <translation>cannot make an Ed25519 key</translation>
    </message>
    <message>
        <source>cannot write an Ed25519 key</source>
        <translation>cannot write an Ed25519 key</translation>
    </message>
    <message>
        <source>%1: the key does not sign</source>
        <translation>%1: the key does not sign</translation>
    </message>
    <message>
        <source>the signature file does not read</source>
        <translation>the signature file does not read</translation>
    </message>
    <message>
        <source>signed by a key that is not trusted (none of the keys in %1); put its public key (.pub) there, or name the folder that holds it with --trust DIR</source>
        <translation>signed by a key that is not trusted (none of the keys in %1); put its public key (.pub) there, or name the folder that holds it with --trust DIR</translation>
    </message>
    <message>
        <source>the signature by %1 does not verify</source>
        <translation>the signature by %1 does not verify</translation>
    </message>
    <message>
        <source>%1: cannot write the key file: %2</source>
        <translation>%1: cannot write the key file: %2</translation>
    </message>
    <message>
        <source>the trust folder %1 is writable by group or others; its keys are not trusted (chmod go-w)</source>
        <translation>the trust folder %1 is writable by group or others; its keys are not trusted (chmod go-w)</translation>
    </message>
    <message>
        <source>the trusted key %1 %2; the trust folder is not used</source>
        <translation>the trusted key %1 %2; the trust folder is not used</translation>
    </message>
    <message>
        <source>%1 is readable by group or others; keep it to its owner (chmod 600)</source>
        <translation>%1 is readable by group or others; keep it to its owner (chmod 600)</translation>
    </message>
    <message>
        <source>%1 is protected by a pass phrase; sign takes an unprotected key</source>
        <translation>%1 is protected by a pass phrase; sign takes an unprotected key</translation>
    </message>
    <message>
        <source>%1 is no Ed25519 private key</source>
        <translation>%1 is no Ed25519 private key</translation>
    </message>
    <message>
        <source>%1 is not signed; the trust folder %2 requires a signature</source>
        <translation>%1 is not signed; the trust folder %2 requires a signature</translation>
    </message>
</context>
<context>
    <name>FirmwareCfg::Internal::PackageWriter</name>
    <message>
        <source>cannot create the folder</source>
        <translation>cannot create the folder</translation>
    </message>
</context>
<context>
    <name>FirmwareCfg::Internal::UploadSender</name>
    <message>
        <source>the device&apos;s answer could not be read</source>
        <translation>the device&apos;s answer could not be read</translation>
    </message>
    <message>
        <source>no data moved for %1 ms</source>
        <translation>no data moved for %1 ms</translation>
    </message>
</context>
</TS>
