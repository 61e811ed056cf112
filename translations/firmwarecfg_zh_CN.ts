<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>FirmwareCfg::Internal::FirmwareCfgMode</name>
    <message>
        <source>Firmware</source>
        <translation>固件</translation>
    </message>
    <message>
        <source>Switch to Firmware module</source>
        <translation>切换到固件模块</translation>
    </message>
</context>
<context>
    <name>FirmwareCfg::Internal::FirmwareUpgrade</name>
    <message>
        <source>Choose Update files file</source>
        <translation>选择升级文件</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>Upgrade files</source>
        <translation>升级文件</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>浏览</translation>
    </message>
    <message>
        <source>Advanced setting</source>
        <translation>高级设置</translation>
    </message>
    <message>
        <source>Machine Update</source>
        <translation>整机升级</translation>
    </message>
    <message>
        <source>Detect Version</source>
        <translation>检测版本</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>升级</translation>
    </message>
    <message>
        <source>All Update</source>
        <translation>全部升级</translation>
    </message>
    <message>
        <source>Please select the device and upgrade file</source>
        <translation>请选择设备和升级文件</translation>
    </message>
    <message>
        <source>update completed!</source>
        <translation>升级完成！</translation>
    </message>
    <message>
        <source>There is no upgrade option!</source>
        <translation>没有可升级的选项！</translation>
    </message>
    <message>
        <source>Upload file failed!</source>
        <translation>上传文件失败！</translation>
    </message>
    <message>
        <source>Upload file progress: %1%</source>
        <translation>上传文件进度：%1%</translation>
    </message>
    <message>
        <source>Upgrade has been completed: %1%</source>
        <translation>升级已完成：%1%</translation>
    </message>
    <message>
        <source>Remind</source>
        <translation>提醒</translation>
    </message>
    <message>
        <source>update successed!</source>
        <translation>升级成功！</translation>
    </message>
    <message>
        <source>Upgrade failed!</source>
        <translation>升级失败！</translation>
    </message>
    <message>
        <source>The device will restart, please wait!</source>
        <translation>设备将重启，请稍候！</translation>
    </message>
    <message>
        <source>The device did not come back after its restart!</source>
        <translation>设备重启后未恢复连接！</translation>
    </message>
    <message>
        <source>Please select equipment!</source>
        <translation>请选择设备！</translation>
    </message>
    <message>
        <source>There is no upgrade for the upgrade package!</source>
        <translation>升级包中没有可升级的内容！</translation>
    </message>
    <message>
        <source>Choose Update file!</source>
        <translation>选择升级文件！</translation>
    </message>
    <message>
        <source>Choose Update files directory!</source>
        <translation>选择升级文件目录！</translation>
    </message>
    <message>
        <source>Being updated %2 of %1,the file %3/%4 has been completed %5%</source>
        <translation>正在升级%1的%2，文件%3/%4已完成%5%</translation>
    </message>
    <message>
        <source>Upgrade error,Type %1,Section Type:%2, Error Code:%3.</source>
        <translation>升级错误，类型%1，段类型：%2，错误码：%3。</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Update </source>
        <translation>升级</translation>
    </message>
    <message>
        <source> successful!</source>
        <translation>成功！</translation>
    </message>
    <message>
        <source> failure!</source>
        <translation>失败！</translation>
    </message>
    <message>
        <source>This update is complete!</source>
        <translation>本次升级完成！</translation>
    </message>
    <message>
        <source>The upgrade failed!</source>
        <translation>升级失败！</translation>
    </message>
    <message>
        <source>The device is being restarted, please wait a moment.</source>
        <translation>设备正在重启，请稍候。</translation>
    </message>
    <message>
        <source>Please wait. . .</source>
        <translation>请稍候. . .</translation>
    </message>
    <message>
        <source>mainControl</source>
        <translation>主控</translation>
    </message>
    <message>
        <source>backPlane</source>
        <translation>背板</translation>
    </message>
    <message>
        <source>inputCard</source>
        <translation>输入卡</translation>
    </message>
    <message>
        <source>outputCard</source>
        <translation>输出卡</translation>
    </message>
    <message>
        <source>Data Lenth Error</source>
        <translation>数据长度错误</translation>
    </message>
    <message>
        <source>Time Out</source>
        <translation>超时</translation>
    </message>
    <message>
        <source>Recive Data Lenth Error</source>
        <translation>接收数据长度错误</translation>
    </message>
    <message>
        <source>Unkown Error</source>
        <translation>未知错误</translation>
    </message>
    <message>
        <source>check sum Error</source>
        <translation>校验和错误</translation>
    </message>
    <message>
        <source>Send Error</source>
        <translation>发送错误</translation>
    </message>
    <message>
        <source>Recive Data Error</source>
        <translation>接收数据错误</translation>
    </message>
    <message>
        <source>IO Error</source>
        <translation>IO错误</translation>
    </message>
    <message>
        <source>pack Error</source>
        <translation>打包错误</translation>
    </message>
    <message>
        <source>data illegal Error</source>
        <translation>数据非法错误</translation>
    </message>
    <message>
        <source>addr not response Error</source>
        <translation>地址无响应错误</translation>
    </message>
    <message>
        <source>The current device is not online!</source>
        <translation>当前设备不在线！</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Are you sure to upgrade?</source>
        <translation>确定要升级吗？</translation>
    </message>
    <message>
        <source>Click Yes will be upgraded directly, unsaved data will be lost, click No will cancel the restart?</source>
        <translation>点击“是”将直接升级，未保存的数据将丢失；点击“否”将取消。</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Upgrade package configuration information error!</source>
        <translation>升级包配置信息错误！</translation>
    </message>
    <message>
        <source>Upgrade verification check!</source>
        <translation>升级校验检查！</translation>
    </message>
    <message>
        <source>Upgrade exception!</source>
        <translation>升级异常！</translation>
    </message>
    <message>
        <source>%1 Daughter card abnormal,Please power off the device and try to upgrade again!</source>
        <translation>子卡%1异常，请将设备断电后重新升级！</translation>
    </message>
    <message>
        <source>Component</source>
        <translation>组件</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>Main Controller</source>
        <translation>主控</translation>
    </message>
    <message>
        <source>Syncing device data , please wait.</source>
        <translation>正在同步设备数据，请稍候。</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Upload file failed! The image changed while it was being sent.</source>
        <translation>上传文件失败！发送过程中镜像文件已被更改。</translation>
    </message>
    <message>
        <source>Upgrade verification failed: the device refused to send its slot list.</source>
        <translation>升级校验失败：设备拒绝发送其槽位列表。</translation>
    </message>
    <message>
        <source>Upgrade verification failed: the device did not answer with its slot list.</source>
        <translation>升级校验失败：设备未返回其槽位列表。</translation>
    </message>
    <message>
        <source>Upgrade verification failed: the device&apos;s slot list could not be read.</source>
        <translation>升级校验失败：无法读取设备的槽位列表。</translation>
    </message>
    <message>
        <source>The versions could not be read from the device: %1</source>
        <translation>无法从设备读取版本：%1</translation>
    </message>
    <message>
        <source>Retry failed</source>
        <translation>重试失败的设备</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>序列号</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>进度</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>结果</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>原因</translation>
    </message>
    <message>
        <source>%1 (%2, serial number %3)</source>
        <translation>%1（%2，序列号 %3）</translation>
    </message>
    <message>
        <source>Also upgrade…</source>
        <translation>同时升级…</translation>
    </message>
    <message numerus="yes">
        <source>Also upgrade… (%n)</source>
        <translation>
            <numerusform>同时升级…（%n）</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Are you sure to upgrade %n device(s)?</source>
        <translation>
            <numerusform>确定要升级 %n 台设备吗？</numerusform>
        </translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>等待中</translation>
    </message>
    <message>
        <source>Upload %1%</source>
        <translation>上传 %1%</translation>
    </message>
    <message>
        <source>Upgrade %1%</source>
        <translation>升级 %1%</translation>
    </message>
    <message>
        <source>Restarting</source>
        <translation>重启中</translation>
    </message>
    <message>
        <source>Succeeded</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>失败</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>已停止</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n other device(s) upgraded</source>
        <translation>
            <numerusform>其他 %n 台设备中已升级 %1 台</numerusform>
        </translation>
    </message>
    <message>
        <source>The upgrade package was refused.</source>
        <translation>升级包已被拒绝。</translation>
    </message>
    <message>
        <source>The upgrade package cannot be used:
%1</source>
        <translation>无法使用该升级包：
%1</translation>
    </message>
    <message>
        <source>Checking the upgrade package: %1%</source>
        <translation>正在校验升级包：%1%</translation>
    </message>
    <message>
        <source>not signed</source>
        <translation>未签名</translation>
    </message>
    <message>
        <source>signed by %1</source>
        <translation>由 %1 签名</translation>
    </message>
    <message>
        <source>The upgrade package has no checksum list; its files cannot be checked.</source>
        <translation>升级包没有校验和列表，无法校验其文件。</translation>
    </message>
    <message>
        <source>The upgrade package is whole; %1.</source>
        <translation>升级包完整；%1。</translation>
    </message>
    <message>
        <source>%1 changed after the package was checked; it was not written.</source>
        <translation>%1 在升级包校验后被更改，未写入。</translation>
    </message>
    <message>
        <source>There is no upgrade for the upgrade package: %1.</source>
        <translation>升级包中没有可用的升级：%1。</translation>
    </message>
    <message>
        <source>Select outdated</source>
        <translation>选择过时项</translation>
    </message>
    <message>
        <source>Save roll-call…</source>
        <translation>保存核对记录…</translation>
    </message>
    <message>
        <source>Check the components whose package version is newer than the device&apos;s or cannot be compared</source>
        <translation>勾选升级包版本比设备版本新或无法比较的组件</translation>
    </message>
    <message>
        <source>The package holds a newer version than the device runs.</source>
        <translation>升级包中的版本比设备当前运行的版本新。</translation>
    </message>
    <message>
        <source>The package holds the version the device runs.</source>
        <translation>升级包中的版本与设备当前运行的版本相同。</translation>
    </message>
    <message>
        <source>The package holds an older version than the device runs: writing it is a downgrade.</source>
        <translation>升级包中的版本比设备当前运行的版本旧：写入即为降级。</translation>
    </message>
    <message>
        <source>The versions cannot be compared.</source>
        <translation>无法比较这两个版本。</translation>
    </message>
    <message>
        <source>%1 %2: %3 → %4</source>
        <translation>%1 %2：%3 → %4</translation>
    </message>
    <message>
        <source>no version</source>
        <translation>无版本</translation>
    </message>
    <message>
        <source>Nothing the package holds is to be written.</source>
        <translation>升级包中没有要写入的内容。</translation>
    </message>
    <message>
        <source>To be written (%1 parts, %2 in all):
%3</source>
        <translation>将写入（%1 个部件，共 %2）：
%3</translation>
    </message>
    <message>
        <source>Downgrade</source>
        <translation>降级</translation>
    </message>
    <message>
        <source>The package holds older firmware than the device runs. Write it all the same?</source>
        <translation>升级包中的固件比设备当前运行的旧。仍要写入吗？</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>%1: %2 → %3</source>
        <translation>%1：%2 → %3</translation>
    </message>
    <message>
        <source>(the package holds %1)</source>
        <translation>（升级包中为 %1）</translation>
    </message>
    <message>
        <source>Roll-call: %1 of %2 parts run what the package holds.</source>
        <translation>核对：%2 个部件中有 %1 个运行升级包中的版本。</translation>
    </message>
    <message>
        <source>Did not change: %1.</source>
        <translation>未改变：%1。</translation>
    </message>
    <message>
        <source>Roll-call: the versions could not be read again: %1</source>
        <translation>核对：无法再次读取版本：%1</translation>
    </message>
    <message>
        <source>Save roll-call</source>
        <translation>保存核对记录</translation>
    </message>
    <message>
        <source>Roll-call (*.json *.csv)</source>
        <translation>核对记录 (*.json *.csv)</translation>
    </message>
    <message>
        <source>The roll-call could not be written to %1: %2</source>
        <translation>无法将核对记录写入 %1：%2</translation>
    </message>
    <message>
        <source>Package</source>
        <translation>升级包</translation>
    </message>
    <message>
        <source>The device is still upgrading (%1 %); nothing was sent.</source>
        <translation>设备仍在升级中（%1 %）；未发送任何内容。</translation>
    </message>
    <message>
        <source>Upgrade failed! The device answering is not the one being upgraded.</source>
        <translation>升级失败！应答的设备不是正在升级的设备。</translation>
    </message>
    <message>
        <source>%1 is not what the package check found; it was not written.</source>
        <translation>%1 与升级包校验时的内容不符；未写入。</translation>
    </message>
    <message>
        <source>%1 not written (offline)</source>
        <translation>%1 未写入（离线）</translation>
    </message>
    <message>
        <source>%1 did not come back</source>
        <translation>%1 未恢复</translation>
    </message>
    <message>
        <source>%1 not at the package&apos;s version</source>
        <translation>%1 不是升级包中的版本</translation>
    </message>
    <message>
        <source>update completed</source>
        <translation>升级完成</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>离线</translation>
    </message>
    <message>
        <source>Not fitted, not sent: %1</source>
        <translation>未安装，未发送：%1</translation>
    </message>
    <message>
        <source>%1: offline: not written</source>
        <translation>%1：离线：未写入</translation>
    </message>
    <message>
        <source>The device&apos;s slot list could not be read: a card that is offline is not known.</source>
        <translation>无法读取设备的槽位列表：不知道哪些卡离线。</translation>
    </message>
    <message>
        <source>Not written (offline): %1.</source>
        <translation>未写入（离线）：%1。</translation>
    </message>
    <message>
        <source>Not back: %1.</source>
        <translation>未恢复：%1。</translation>
    </message>
    <message>
        <source>Not at the package&apos;s version: %1.</source>
        <translation>不是升级包中的版本：%1。</translation>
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
        <translation>开始时间</translation>
    </message>
    <message>
        <source>STATE</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>TOOL</source>
        <translation>工具</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>PATH</source>
        <translation>路径</translation>
    </message>
    <message>
        <source>LAST PART</source>
        <translation>最后部件</translation>
    </message>
    <message>
        <source>PACKAGE</source>
        <translation>升级包</translation>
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
        <translation>未指定历史记录存储：请给出一个文件或 postgresql:// 地址。</translation>
    </message>
    <message>
        <source>%1 is no PostgreSQL address: %2</source>
        <translation>%1 不是 PostgreSQL 地址：%2</translation>
    </message>
    <message>
        <source>The PostgreSQL address carries a password; the history takes it only from PGPASSWORD or ~/.pgpass, never from the command line.</source>
        <translation>PostgreSQL 地址中含有密码；历史记录只从 PGPASSWORD 或 ~/.pgpass 读取密码，从不从命令行读取。</translation>
    </message>
    <message>
        <source>%1 names no database: write postgresql://USER@HOST/DATABASE.</source>
        <translation>%1 未指定数据库：请写成 postgresql://USER@HOST/DATABASE。</translation>
    </message>
    <message>
        <source>%1: the address takes no setting %2, only host.</source>
        <translation>%1：该地址不接受设置 %2，只接受 host。</translation>
    </message>
    <message>
        <source>%1 names its server twice.</source>
        <translation>%1 两次指定了服务器。</translation>
    </message>
</context>
<context>
    <name>FirmwareCfg::Internal::HistoryRecorder</name>
    <message>
        <source>The part under way is not recorded:</source>
        <translation>正在写入的部件未被记录：</translation>
    </message>
    <message>
        <source>The end of a part is not recorded:</source>
        <translation>部件的结束未被记录：</translation>
    </message>
    <message>
        <source>The end of the run is not recorded:</source>
        <translation>升级过程的结束未被记录：</translation>
    </message>
</context>
<context>
    <name>FirmwareCfg::Internal::HistoryStore</name>
    <message>
        <source>The upgrade history %1 cannot be used: %2</source>
        <translation>无法使用升级历史记录 %1：%2</translation>
    </message>
    <message>
        <source>the database driver is not installed (%1)</source>
        <translation>数据库驱动未安装（%1）</translation>
    </message>
    <message>
        <source>its folder cannot be made</source>
        <translation>无法创建其文件夹</translation>
    </message>
    <message>
        <source>its schema is version %1, newer than this program&apos;s %2; use a newer program or another store</source>
        <translation>其数据结构版本为 %1，比本程序的 %2 新；请使用更新的程序或其他存储</translation>
    </message>
    <message>
        <source>its schema version &apos;%1&apos; is not a number</source>
        <translation>其数据结构版本“%1”不是数字</translation>
    </message>
    <message>
        <source>it is not open</source>
        <translation>它未打开</translation>
    </message>
    <message>
        <source>the new run got no id</source>
        <translation>新的升级过程没有获得编号</translation>
    </message>
    <message>
        <source>Run %1 of the history is damaged (started &apos;%2&apos;, ended &apos;%3&apos;, outcome &apos;%4&apos;); it is left out.</source>
        <translation>历史记录中的升级过程 %1 已损坏（开始“%2”，结束“%3”，结果“%4”）；已跳过。</translation>
    </message>
</context>
<context>
    <name>FirmwareCfg::Internal::ImageSource</name>
    <message>
        <source>the image changed while it was being sent</source>
        <translation>发送过程中镜像文件已被更改</translation>
    </message>
    <message>
        <source>the image is not the one that was checked</source>
        <translation>该映像不是经过校验的映像</translation>
    </message>
</context>
<context>
    <name>FirmwareCfg::Internal::NProgressBarCtr</name>
    <message>
        <source>Failure</source>
        <translation>失败</translation>
    </message>
    <message>
        <source>Succeed</source>
        <translation>成功</translation>
    </message>
</context>
<context>
    <name>FirmwareCfg::Internal::NUpdataConfig</name>
    <message>
        <source>%1 does not exist</source>
        <translation>%1 不存在</translation>
    </message>
    <message>
        <source>%1 holds no PackageCfg.xml: it is no package folder</source>
        <translation>%1 中没有 PackageCfg.xml：它不是升级包文件夹</translation>
    </message>
    <message>
        <source>its PackageCfg.xml cannot be read: %1</source>
        <translation>其 PackageCfg.xml 无法读取：%1</translation>
    </message>
    <message>
        <source>%1 is no image: its header names no card</source>
        <translation>%1 不是镜像文件：其文件头未列出任何板卡</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 无法读取：%2</translation>
    </message>
    <message>
        <source>%1 is no image: its header is longer than the limit of %2 MiB</source>
        <translation>%1 不是镜像文件：其文件头超过 %2 MiB 的上限</translation>
    </message>
    <message>
        <source>%1 is no image: the header it announces is longer than the file</source>
        <translation>%1 不是镜像文件：其声明的文件头比文件本身还长</translation>
    </message>
</context>
<context>
    <name>FirmwareCfg::Internal::PackageIntegrity</name>
    <message>
        <source>%1: cannot be read</source>
        <translation>%1：无法读取</translation>
    </message>
    <message>
        <source>%1: missing</source>
        <translation>%1：缺失</translation>
    </message>
    <message>
        <source>%1: changed</source>
        <translation>%1：已更改</translation>
    </message>
    <message>
        <source>%1: unreadable</source>
        <translation>%1：无法读取</translation>
    </message>
    <message>
        <source>%1: unreadable (%2)</source>
        <translation>%1：无法读取（%2）</translation>
    </message>
    <message>
        <source>%1: names a path outside the package; not opened</source>
        <translation>%1：指向升级包以外的路径，未打开</translation>
    </message>
    <message>
        <source>%1: used by the package but not in the checksum list</source>
        <translation>%1：升级包使用了该文件，但它不在校验和列表中</translation>
    </message>
    <message>
        <source>%1: the checksum list is not valid: %2</source>
        <translation>%1：校验和列表无效：%2</translation>
    </message>
    <message>
        <source>%1 %2; it is not read</source>
        <translation>%1 %2；不读取该文件</translation>
    </message>
    <message>
        <source>%1: resolves outside the module folder; not opened</source>
        <translation>%1：解析到模块文件夹之外；未打开</translation>
    </message>
    <message>
        <source>%1: listed twice with different digests</source>
        <translation>%1：以不同的摘要列出了两次</translation>
    </message>
</context>
<context>
    <name>FirmwareCfg::Internal::PackageSignature</name>
    <message>
        <source>%1: cannot create the key file: %2</source>
        <translation>%1：无法创建密钥文件：%2</translation>
    </message>
    <message>
        <source>%1: a key of that name is there; it is not replaced</source>
        <translation>%1：同名密钥已存在，不会被替换</translation>
    </message>
    <message>
        <source>cannot make an Ed25519 key</source>
        <translation>无法生成 Ed25519 密钥</translation>
    </message>
    <message>
        <source>cannot write an Ed25519 key</source>
        <translation>无法写入 Ed25519 密钥</translation>
    </message>
    <message>
        <source>%1: the key does not sign</source>
        <translation>%1：该密钥无法签名</translation>
    </message>
    <message>
        <source>the signature file does not read</source>
        <translation>无法读取签名文件</translation>
    </message>
    <message>
        <source>signed by a key that is not trusted (none of the keys in %1); put its public key (.pub) there, or name the folder that holds it with --trust DIR</source>
        <translation>签名所用的密钥不受信任（不是 %1 中的任何密钥）；请将其公钥（.pub）放入该文件夹，或用 --trust DIR 指定存放公钥的文件夹</translation>
    </message>
    <message>
        <source>the signature by %1 does not verify</source>
        <translation>%1 的签名验证失败</translation>
    </message>
    <message>
        <source>%1: cannot write the key file: %2</source>
        <translation>%1：无法写入密钥文件：%2</translation>
    </message>
    <message>
        <source>the trust folder %1 is writable by group or others; its keys are not trusted (chmod go-w)</source>
        <translation>信任文件夹 %1 可被组或其他用户写入；其中的密钥不被信任（chmod go-w）</translation>
    </message>
    <message>
        <source>the trusted key %1 %2; the trust folder is not used</source>
        <translation>受信任的密钥 %1 %2；不使用该信任文件夹</translation>
    </message>
    <message>
        <source>%1 is readable by group or others; keep it to its owner (chmod 600)</source>
        <translation>%1 可被组或其他用户读取；应仅限其所有者（chmod 600）</translation>
    </message>
    <message>
        <source>%1 is protected by a pass phrase; sign takes an unprotected key</source>
        <translation>%1 受口令保护；sign 只接受未受保护的密钥</translation>
    </message>
    <message>
        <source>%1 is no Ed25519 private key</source>
        <translation>%1 不是 Ed25519 私钥</translation>
    </message>
    <message>
        <source>%1 is not signed; the trust folder %2 requires a signature</source>
        <translation>%1 未签名；信任文件夹 %2 要求签名</translation>
    </message>
</context>
<context>
    <name>FirmwareCfg::Internal::PackageWriter</name>
    <message>
        <source>cannot create the folder</source>
        <translation>无法创建文件夹</translation>
    </message>
</context>
<context>
    <name>FirmwareCfg::Internal::UploadSender</name>
    <message>
        <source>the device&apos;s answer could not be read</source>
        <translation>无法读取设备的应答</translation>
    </message>
    <message>
        <source>no data moved for %1 ms</source>
        <translation>已有 %1 毫秒没有数据传输</translation>
    </message>
</context>
</TS>
