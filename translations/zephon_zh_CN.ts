<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Zephon::Host::DeviceOverviewMode</name>
    <message>
        <source>Devices</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>Switch to the device overview</source>
        <translation>切换到设备概览</translation>
    </message>
</context>
<context>
    <name>Zephon::Host::DeviceOverviewPage</name>
    <message>
        <source>Device / slot</source>
        <translation>设备 / 插槽</translation>
    </message>
    <message>
        <source>Card / model</source>
        <translation>板卡 / 型号</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>型号</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>State</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Online</source>
        <translation>在线</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>离线</translation>
    </message>
    <message>
        <source>%1, active</source>
        <translation>%1，当前设备</translation>
    </message>
    <message>
        <source>%1, S/N %2</source>
        <translation>%1，序列号 %2</translation>
    </message>
    <message>
        <source>Slot %1</source>
        <translation>插槽 %1</translation>
    </message>
    <message>
        <source>Slot %1 (%2)</source>
        <translation>插槽 %1（%2）</translation>
    </message>
</context>
<context>
    <name>Zephon::Host::FirmwarePage</name>
    <message>
        <source>the device selector</source>
        <translation>设备选择框</translation>
    </message>
    <message>
        <source>&quot;Advanced setting&quot;</source>
        <translation>“高级设置”</translation>
    </message>
    <message>
        <source>the upgrade tree</source>
        <translation>升级树</translation>
    </message>
    <message>
        <source>the upgrade tree has no entry %1</source>
        <translation>升级树中没有条目 %1</translation>
    </message>
    <message>
        <source>the check box of %1 is disabled</source>
        <translation>%1 的复选框已禁用</translation>
    </message>
    <message>
        <source>the check box of %1 did not take the click</source>
        <translation>%1 的复选框没有响应点击</translation>
    </message>
    <message>
        <source>the firmware page is not shown</source>
        <translation>固件页面未显示</translation>
    </message>
    <message>
        <source>%1 is missing on the firmware page</source>
        <translation>固件页面上缺少%1</translation>
    </message>
    <message>
        <source>%1 is not shown</source>
        <translation>%1 未显示</translation>
    </message>
    <message>
        <source>%1 is disabled</source>
        <translation>%1 已禁用</translation>
    </message>
    <message>
        <source>the device selector has no device with the serial number %1; its devices are: %2</source>
        <translation>设备选择框中没有序列号为 %1 的设备；其设备为：%2</translation>
    </message>
    <message>
        <source>the upgrade tree is not shown: --click needs --advanced before it</source>
        <translation>升级树未显示：--click 之前需要 --advanced</translation>
    </message>
    <message>
        <source>&quot;Also upgrade…&quot;</source>
        <translation>“同时升级…”</translation>
    </message>
    <message>
        <source>&quot;Also upgrade…&quot; offers no device with the serial number %1</source>
        <translation>“同时升级…”中没有序列号为 %1 的设备</translation>
    </message>
</context>
<context>
    <name>Zephon::Host::HistoryMode</name>
    <message>
        <source>History</source>
        <translation>历史记录</translation>
    </message>
    <message>
        <source>Switch to the history of firmware upgrades</source>
        <translation>切换到固件升级历史记录</translation>
    </message>
</context>
<context>
    <name>Zephon::Host::HistoryPage</name>
    <message>
        <source>All devices</source>
        <translation>所有设备</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>开始时间</translation>
    </message>
    <message>
        <source>State</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Tool</source>
        <translation>工具</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>路径</translation>
    </message>
    <message>
        <source>Scope</source>
        <translation>范围</translation>
    </message>
    <message>
        <source>Last part</source>
        <translation>最后部件</translation>
    </message>
    <message>
        <source>Package</source>
        <translation>升级包</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>原因</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>板卡</translation>
    </message>
    <message>
        <source>Slot</source>
        <translation>槽位</translation>
    </message>
    <message>
        <source>Component</source>
        <translation>组件</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>升级前</translation>
    </message>
    <message>
        <source>After</source>
        <translation>升级后</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>结果</translation>
    </message>
    <message>
        <source>Digest sent</source>
        <translation>发送内容摘要</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1（%2）</translation>
    </message>
</context>
<context>
    <name>Zephon::Host::HostOptions</name>
    <message>
        <source>Read the simulated devices from the site file &lt;file&gt;.</source>
        <translation>从站点文件 &lt;file&gt; 读取模拟设备。</translation>
    </message>
    <message>
        <source>file</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Show the user interface in &lt;language&gt;, e.g. de.</source>
        <translation>以 &lt;language&gt; 显示用户界面，例如 de。</translation>
    </message>
    <message>
        <source>language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Start in the mode &lt;id&gt;, e.g. Firmwarecfg.</source>
        <translation>以模式 &lt;id&gt; 启动，例如 Firmwarecfg。</translation>
    </message>
    <message>
        <source>id</source>
        <translation>标识</translation>
    </message>
    <message>
        <source>Once the window has settled, write a PNG screenshot of it to &lt;file&gt; and exit.</source>
        <translation>窗口稳定后，将其 PNG 截图写入 &lt;file&gt; 并退出。</translation>
    </message>
    <message>
        <source>Demo host for the plug-ins of Corvale video processors.</source>
        <translation>Corvale 视频处理器插件的演示主程序。</translation>
    </message>
    <message>
        <source>Unexpected argument: %1</source>
        <translation>意外的参数：%1</translation>
    </message>
    <message>
        <source>--grab needs a file name.</source>
        <translation>--grab 需要一个文件名。</translation>
    </message>
    <message>
        <source>Trust the package signing keys (*.pub) in &lt;folder&gt; instead of the configuration folder&apos;s trusted-keys.</source>
        <translation>信任 &lt;folder&gt; 中的升级包签名密钥（*.pub），而不是配置文件夹中 trusted-keys 的密钥。</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>Accept unsigned packages although the trust folder holds keys.</source>
        <translation>即使信任文件夹中有密钥，也接受未签名的升级包。</translation>
    </message>
    <message>
        <source>
Exit status: 0 done; 1 the site file, a package path, the report or a screenshot could not
be used; 2 a command line that cannot be used; 3 an upgrade confirmed on the page did not
upgrade its device; 4 the time-out ended a scripted session.
</source>
        <translation>
退出状态：0 完成；1 站点文件、升级包路径、报告或截图无法使用；2 命令行无法使用；
3 在页面上确认的升级未能升级其设备；4 超时结束了脚本会话。
</translation>
    </message>
    <message>
        <source>Print the version and exit.</source>
        <translation>显示版本并退出。</translation>
    </message>
    <message>
        <source>Do not say on stderr what a scripted session is doing.</source>
        <translation>不在 stderr 上报告脚本会话正在执行的操作。</translation>
    </message>
    <message>
        <source>Write the host&apos;s and the plug-ins&apos; debug lines to stderr too.</source>
        <translation>同时将主机和插件的调试信息写入 stderr。</translation>
    </message>
    <message>
        <source>Keep the upgrade history in &lt;store&gt;: an SQLite file, or a PostgreSQL database postgresql://user@host/db whose password comes from PGPASSWORD or ~/.pgpass; default history.sqlite in the host&apos;s data folder.</source>
        <translation>将升级历史记录保存在 &lt;store&gt; 中：一个 SQLite 文件，或 PostgreSQL 数据库 postgresql://user@host/db，其密码来自 PGPASSWORD 或 ~/.pgpass；默认为主机数据文件夹中的 history.sqlite。</translation>
    </message>
    <message>
        <source>store</source>
        <translation>存储</translation>
    </message>
    <message>
        <source>Record nothing in the upgrade history.</source>
        <translation>不在升级历史记录中记录任何内容。</translation>
    </message>
    <message>
        <source>Print the upgrade history, newest first (only the runs of --device SN when given), and exit.</source>
        <translation>输出升级历史记录（最新的在前；给出 --device SN 时只输出该设备的），然后退出。</translation>
    </message>
    <message>
        <source>With --history-list: print it as JSON, with every run&apos;s parts.</source>
        <translation>与 --history-list 一起使用：以 JSON 输出，包含每次升级的各部件。</translation>
    </message>
    <message>
        <source>--json goes with --history-list.</source>
        <translation>--json 需与 --history-list 一起使用。</translation>
    </message>
    <message>
        <source>--history and --no-history exclude each other.</source>
        <translation>--history 与 --no-history 互相排斥。</translation>
    </message>
</context>
<context>
    <name>Zephon::Host::InterruptedRunNotice</name>
    <message>
        <source>none recorded</source>
        <translation>未记录</translation>
    </message>
    <message>
        <source>%1 was being written when the last session stopped (%2, last part: %3, from %4). Check its versions before it goes back into service.</source>
        <translation>上次会话停止时 %1 正在写入（%2，最后部件：%3，来自 %4）。在重新投入使用前请检查其版本。</translation>
    </message>
    <message>
        <source>Remind</source>
        <translation>提醒</translation>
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
        <translation>主工具栏</translation>
    </message>
    <message>
        <source>Open Site...</source>
        <translation>打开站点...</translation>
    </message>
    <message>
        <source>Reload Site</source>
        <translation>重新加载站点</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>About Zephon</source>
        <translation>关于 Zephon</translation>
    </message>
    <message>
        <source>Zephon %1: a demo host for the plug-ins of Corvale video processors, running on simulated devices.</source>
        <translation>Zephon %1：Corvale 视频处理器插件的演示主程序，运行于模拟设备之上。</translation>
    </message>
    <message>
        <source>Open Site</source>
        <translation>打开站点</translation>
    </message>
    <message>
        <source>Site files (*.json)</source>
        <translation>站点文件 (*.json)</translation>
    </message>
    <message>
        <source>Remind</source>
        <translation>提醒</translation>
    </message>
    <message>
        <source>No site</source>
        <translation>无站点</translation>
    </message>
    <message numerus="yes">
        <source>Site %1: %n device(s)</source>
        <translation>
            <numerusform>站点 %1：%n 台设备</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Zephon::Host::PageActivity</name>
    <message>
        <source>the dialog &quot;%1&quot; is open</source>
        <translation>对话框“%1”已打开</translation>
    </message>
    <message>
        <source>a waiting indicator is shown</source>
        <translation>正在显示等待指示</translation>
    </message>
    <message>
        <source>an upgrade run holds the page</source>
        <translation>升级过程正在占用页面</translation>
    </message>
    <message>
        <source>a read request to a device is outstanding</source>
        <translation>对设备的读取请求尚未完成</translation>
    </message>
    <message>
        <source>a device upgrade is in progress</source>
        <translation>设备升级正在进行</translation>
    </message>
    <message>
        <source>the firmware page is at work</source>
        <translation>固件页面仍在工作</translation>
    </message>
    <message>
        <source>the firmware page is not shown yet</source>
        <translation>固件页面尚未显示</translation>
    </message>
</context>
<context>
    <name>Zephon::Host::ScriptedSession</name>
    <message numerus="yes">
        <source>The session was ended after %n second(s).</source>
        <translation>
            <numerusform>会话在 %n 秒后结束。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The session was ended after %n second(s), while %1.</source>
        <translation>
            <numerusform>会话在 %n 秒后结束，此时%1。</numerusform>
        </translation>
    </message>
    <message>
        <source>The package %1 does not exist.</source>
        <translation>升级包 %1 不存在。</translation>
    </message>
    <message>
        <source>--package %1: the page asked for no package.</source>
        <translation>--package %1：页面没有要求选择升级包。</translation>
    </message>
    <message>
        <source>the page settled before an upgrade run had reached half way</source>
        <translation>升级过程到达一半之前页面已稳定</translation>
    </message>
    <message>
        <source>the page settled before a message box was shown</source>
        <translation>消息框显示之前页面已稳定</translation>
    </message>
    <message>
        <source>upgraded</source>
        <translation>已升级</translation>
    </message>
    <message>
        <source>not confirmed</source>
        <translation>未确认</translation>
    </message>
    <message>
        <source>the device was not upgraded</source>
        <translation>设备未升级</translation>
    </message>
    <message>
        <source>%1 on %2: %3; %4; status bar: &quot;%5&quot;</source>
        <translation>%2 上的%1：%3；%4；状态栏：“%5”</translation>
    </message>
    <message>
        <source>no message box</source>
        <translation>无消息框</translation>
    </message>
    <message>
        <source>the page refused the package: %1</source>
        <translation>页面拒绝了该升级包：%1</translation>
    </message>
    <message>
        <source>The session was ended by %1.</source>
        <translation>会话已被 %1 结束。</translation>
    </message>
    <message>
        <source>The session was ended by %1, while %2.</source>
        <translation>会话已被 %1 结束，此时%2。</translation>
    </message>
</context>
<context>
    <name>Zephon::Host::SessionAnswers</name>
    <message>
        <source>this device takes a package folder</source>
        <translation>此设备需要升级包文件夹</translation>
    </message>
    <message>
        <source>this device takes an image file (%1)</source>
        <translation>此设备需要镜像文件（%1）</translation>
    </message>
</context>
<context>
    <name>Zephon::Host::SessionNarrator</name>
    <message>
        <source>%1: running, %2 %</source>
        <translation>%1：正在运行，%2 %</translation>
    </message>
</context>
<context>
    <name>Zephon::Host::SessionReport</name>
    <message>
        <source>The report %1 is a folder.</source>
        <translation>报告 %1 是一个文件夹。</translation>
    </message>
    <message>
        <source>The folder of the report %1 does not exist.</source>
        <translation>报告 %1 所在的文件夹不存在。</translation>
    </message>
    <message>
        <source>The report %1 cannot be written.</source>
        <translation>无法写入报告 %1。</translation>
    </message>
    <message>
        <source>The report %1 is not a regular file (a FIFO, a socket or a device); it is not replaced.</source>
        <translation>报告 %1 不是普通文件（而是 FIFO、套接字或设备），不会被替换。</translation>
    </message>
    <message>
        <source>Cannot write the report %1: %2</source>
        <translation>无法写入报告 %1：%2</translation>
    </message>
</context>
<context>
    <name>Zephon::Host::SessionScript</name>
    <message>
        <source>Scripted: pick the device with the serial number &lt;sn&gt;.</source>
        <translation>脚本：选择序列号为 &lt;sn&gt; 的设备。</translation>
    </message>
    <message>
        <source>sn</source>
        <translation>sn</translation>
    </message>
    <message>
        <source>Scripted: check &quot;Advanced setting&quot;.</source>
        <translation>脚本：勾选“高级设置”。</translation>
    </message>
    <message>
        <source>Scripted: press &quot;Browse&quot; and choose &lt;path&gt;.</source>
        <translation>脚本：按“浏览”并选择 &lt;path&gt;。</translation>
    </message>
    <message>
        <source>path</source>
        <translation>路径</translation>
    </message>
    <message>
        <source>Scripted: click the check box of the tree entry &lt;entry&gt;, named by its texts from the top level down, joined by &quot;/&quot; (e.g. &quot;HDMI 4K Input/In1/FPGA&quot;); may be repeated.</source>
        <translation>脚本：点击树条目 &lt;entry&gt; 的复选框，条目由自顶层向下的文本以“/”连接命名（例如“HDMI 4K Input/In1/FPGA”）；可重复。</translation>
    </message>
    <message>
        <source>entry</source>
        <translation>条目</translation>
    </message>
    <message>
        <source>Scripted: press &quot;Detect Version&quot;.</source>
        <translation>脚本：按“检测版本”。</translation>
    </message>
    <message>
        <source>Scripted: press &quot;Machine Update&quot; (machine), &quot;All Update&quot; (all) or &quot;Update&quot; (checked).</source>
        <translation>脚本：按“整机升级”（machine）、“全部升级”（all）或“升级”（checked）。</translation>
    </message>
    <message>
        <source>button</source>
        <translation>按钮</translation>
    </message>
    <message>
        <source>Scripted: once the page has settled, write a PNG screenshot of the window to &lt;file&gt;.</source>
        <translation>脚本：页面稳定后，将窗口的 PNG 截图写入 &lt;file&gt;。</translation>
    </message>
    <message>
        <source>file</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Scripted: once an upgrade run holds the page and its whole-device progress has reached half way, write a PNG screenshot of the window to &lt;file&gt;.</source>
        <translation>脚本：当升级过程占用页面且整机进度达到一半时，将窗口的 PNG 截图写入 &lt;file&gt;。</translation>
    </message>
    <message>
        <source>Scripted: write the next message box, as it shows on the window, to the PNG file &lt;file&gt; before it is answered.</source>
        <translation>脚本：在应答之前，将下一个消息框按其在窗口上的样子写入 PNG 文件 &lt;file&gt;。</translation>
    </message>
    <message>
        <source>answer</source>
        <translation>回答</translation>
    </message>
    <message>
        <source>Scripted: write what the session showed to the JSON file &lt;file&gt;.</source>
        <translation>脚本：将会话显示的内容写入 JSON 文件 &lt;file&gt;。</translation>
    </message>
    <message>
        <source>Scripted: end the session after &lt;seconds&gt; (default %1).</source>
        <translation>脚本：在 &lt;seconds&gt; 秒后结束会话（默认 %1）。</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>--answer takes yes or no, not &quot;%1&quot;.</source>
        <translation>--answer 只接受 yes 或 no，而不是“%1”。</translation>
    </message>
    <message>
        <source>--report needs a file name.</source>
        <translation>--report 需要一个文件名。</translation>
    </message>
    <message>
        <source>--timeout takes a whole number of seconds from 1 to %1, not &quot;%2&quot;.</source>
        <translation>--timeout 接受 1 到 %1 之间的整数秒，而不是“%2”。</translation>
    </message>
    <message>
        <source>--%1 needs a value.</source>
        <translation>--%1 需要一个值。</translation>
    </message>
    <message>
        <source>--upgrade takes machine, all or checked, not &quot;%1&quot;.</source>
        <translation>--upgrade 只接受 machine、all 或 checked，而不是“%1”。</translation>
    </message>
    <message>
        <source>Scripted: under &quot;Also upgrade…&quot;, tick the device with the serial number &lt;sn&gt;, so that the run goes to it too; may be repeated.</source>
        <translation>脚本：在“同时升级…”中勾选序列号为 &lt;sn&gt; 的设备，使本次升级也发往该设备；可重复。</translation>
    </message>
    <message>
        <source>Scripted: press &quot;Select outdated&quot;.</source>
        <translation>脚本：按下“选择过时项”。</translation>
    </message>
    <message>
        <source>Scripted: once a run has ended, press &quot;Retry failed&quot;: the loader run&apos;s items that failed or never ran, or the devices of a run to several that failed.</source>
        <translation>脚本：运行结束后点击“Retry failed”：重试加载器运行中失败或未执行的项目，或多设备运行中失败的设备。</translation>
    </message>
    <message>
        <source>Scripted: answer the boxes that ask yes or no, the run&apos;s confirmation and its downgrade box, with yes or no (default yes); several answers, joined by &quot;,&quot;, go to the boxes in order, the last to any box after them.</source>
        <translation>脚本：以 yes 或 no 回答询问是或否的对话框，即运行的确认框及其降级框（默认 yes）；以“,”连接的多个回答依次用于各对话框，最后一个用于其后的所有对话框。</translation>
    </message>
</context>
<context>
    <name>Zephon::Host::SiteSession</name>
    <message>
        <source>The site&apos;s device %1 (%2) cannot be simulated: %3</source>
        <translation>无法模拟站点设备 %1（%2）：%3</translation>
    </message>
</context>
<context>
    <name>Zephon::Host::WindowShot</name>
    <message>
        <source>The screenshot %1 is a folder.</source>
        <translation>截图 %1 是一个文件夹。</translation>
    </message>
    <message>
        <source>The folder of the screenshot %1 does not exist.</source>
        <translation>截图 %1 所在的文件夹不存在。</translation>
    </message>
    <message>
        <source>The screenshot %1 cannot be written.</source>
        <translation>无法写入截图 %1。</translation>
    </message>
    <message>
        <source>The screenshot %1 is not a regular file (a FIFO, a socket or a device); it is not replaced.</source>
        <translation>截图 %1 不是普通文件（而是 FIFO、套接字或设备），不会被替换。</translation>
    </message>
    <message>
        <source>Cannot write the screenshot %1: %2</source>
        <translation>无法写入截图 %1：%2</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Remind</source>
        <translation>提醒</translation>
    </message>
    <message>
        <source>zephon: there is no display to show the window on (DISPLAY is not set). Run it on a desktop, or give it a scripted session (see --help), which needs no display.</source>
        <translation>zephon：没有可显示窗口的显示器（未设置 DISPLAY）。请在桌面环境中运行，或使用无需显示器的脚本会话（见 --help）。</translation>
    </message>
    <message>
        <source>There is no catalogue for the language %1. The languages are: %2.</source>
        <translation>没有语言 %1 的翻译目录。可用语言为：%2。</translation>
    </message>
    <message>
        <source>There is no mode %1. The modes are: %2.</source>
        <translation>没有模式 %1。可用模式为：%2。</translation>
    </message>
</context>
</TS>
