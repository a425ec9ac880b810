<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name></name>
    <message id="100">
        <source>OLE initialization failed.  Make sure that the OLE libraries are the correct version.</source>
        <translation>OLE 初始化失败。请确认 OLE 库的版本正确。</translation>
    </message>
    <message id="128">
        <source>Quendrel</source>
        <translation>Quendrel</translation>
    </message>
    <message id="32770">
        <source>Receive data file from Terminal
Receive</source>
        <translation>从终端接收数据文件
接收</translation>
    </message>
    <message id="32771">
        <source>Change to Project Mode</source>
        <translation>切换到项目模式</translation>
    </message>
    <message id="32772">
        <source>Change to Remote Mode</source>
        <translation>切换到远程模式</translation>
    </message>
    <message id="32773">
        <source>Display program Information,version and copyright</source>
        <translation>显示程序信息、版本和版权</translation>
    </message>
    <message id="32774">
        <source>Download Firmware</source>
        <translation>下载固件</translation>
    </message>
    <message id="32775">
        <source>Help Topics</source>
        <translation>帮助主题</translation>
    </message>
    <message id="32776">
        <source>Add a new project
Add</source>
        <translation>添加新项目
添加</translation>
    </message>
    <message id="32780">
        <source>Download the Language Resource file for the main menu</source>
        <translation>下载主菜单的语言资源文件</translation>
    </message>
    <message id="32781">
        <source>Firmware download
Upgrate new Firmware</source>
        <translation>固件下载
升级固件</translation>
    </message>
    <message id="32783">
        <source>Cut the selected file and move it.</source>
        <translation>剪切选定的文件并移动。</translation>
    </message>
    <message id="32784">
        <source>Start/Stop to Daemon status</source>
        <translation>启动/停止守护程序</translation>
    </message>
    <message id="32785">
        <source>Setup daemon setting</source>
        <translation>设置守护程序</translation>
    </message>
    <message id="32786">
        <source>Comport setting</source>
        <translation>通信端口设置</translation>
    </message>
    <message id="32787">
        <source>Copy the selected file.</source>
        <translation>复制选定的文件。</translation>
    </message>
    <message id="32788">
        <source>Insert the copy/cut file.</source>
        <translation>粘贴已复制/剪切的文件。</translation>
    </message>
    <message id="32789">
        <source>Delecte the selected file.</source>
        <translation>删除选定的文件。</translation>
    </message>
    <message id="32790">
        <source>Format Disc</source>
        <translation>格式化磁盘</translation>
    </message>
    <message id="32791">
        <source>This option will defragment files on Disk D</source>
        <translation>此选项将整理磁盘 D 上的文件碎片</translation>
    </message>
    <message id="32792">
        <source>Format Disc C:</source>
        <translation>格式化磁盘 C:</translation>
    </message>
    <message id="32793">
        <source>Format Disc D:</source>
        <translation>格式化磁盘 D:</translation>
    </message>
    <message id="32796">
        <source>Cradle Version</source>
        <translation>通讯座版本</translation>
    </message>
    <message id="32797">
        <source>Upgrade Cradle Firmware</source>
        <translation>升级通讯座固件</translation>
    </message>
    <message id="32815">
        <source>Use USB port</source>
        <translation>使用 USB 端口</translation>
    </message>
    <message id="32816">
        <source>Use Serial port</source>
        <translation>使用串口</translation>
    </message>
    <message id="32818">
        <source>Add character &lt;Carriage-Return&gt; when receive data</source>
        <translation>接收数据时添加 &lt;Carriage-Return&gt; 字符</translation>
    </message>
    <message id="32819">
        <source>Add character &lt;Line-Feed&gt; when receive data</source>
        <translation>接收数据时添加 &lt;Line-Feed&gt; 字符</translation>
    </message>
    <message id="32820">
        <source>Display the properties of the selected items.</source>
        <translation>显示选定项目的属性。</translation>
    </message>
    <message id="32826">
        <source>Detete the File After Receive file</source>
        <translation>接收文件后删除文件</translation>
    </message>
    <message id="57344">
        <source>Quendrel</source>
        <translation>Quendrel</translation>
    </message>
    <message id="57345">
        <source>Ready</source>
        <translation>就绪</translation>
    </message>
    <message id="57601">
        <source>Add an existing project to transmiss.</source>
        <translation>添加要传送的现有项目。</translation>
    </message>
    <message id="57664">
        <source>Display program information, version number and copyright
About</source>
        <translation>显示程序信息、版本号和版权
关于</translation>
    </message>
    <message id="57665">
        <source>Quit the application</source>
        <translation>退出应用程序</translation>
    </message>
    <message id="61220">
        <source>File upload fail.</source>
        <translation>文件上传失败。</translation>
    </message>
    <message id="61221">
        <source>Connect fail. Please check the communication port is connect.</source>
        <translation>连接失败。请检查通信端口是否已连接。</translation>
    </message>
    <message id="61222">
        <source>File Name is too long.&#13;
 File name must less than 8 characters</source>
        <translation>文件名太长。&#13;
 文件名必须少于 8 个字符</translation>
    </message>
    <message id="61223">
        <source>File of Flash writer is not exist.</source>
        <translation>烧录程序文件不存在。</translation>
    </message>
    <message id="61224">
        <source>Quendrel can only send 10 Project at once.</source>
        <translation>Quendrel 一次只能发送 10 个项目。</translation>
    </message>
    <message id="61225">
        <source>Select a Project to Remove.</source>
        <translation>请选择要移除的项目。</translation>
    </message>
    <message id="61227">
        <source>Project:</source>
        <translation>项目：</translation>
    </message>
    <message id="61228">
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message id="61229">
        <source>Send</source>
        <translation>发送</translation>
    </message>
    <message id="61230">
        <source>Receive</source>
        <translation>接收</translation>
    </message>
    <message id="61231">
        <source>Setup</source>
        <translation>设置</translation>
    </message>
    <message id="61232">
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message id="61233">
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message id="61234">
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message id="61235">
        <source>Copy %s OK</source>
        <translation>复制 %s 成功</translation>
    </message>
    <message id="61236">
        <source>Copy %s Fail!!</source>
        <translation>复制 %s 失败!!</translation>
    </message>
    <message id="61237">
        <source>Delete %s OK!!</source>
        <translation>删除 %s 成功!!</translation>
    </message>
    <message id="61238">
        <source>Delete %s Fail!!</source>
        <translation>删除 %s 失败!!</translation>
    </message>
    <message id="61239">
        <source>Move %s OK!!</source>
        <translation>移动 %s 成功!!</translation>
    </message>
    <message id="61240">
        <source>Move %s Fail!!</source>
        <translation>移动 %s 失败!!</translation>
    </message>
    <message id="61241">
        <source>Passing %s ......</source>
        <translation>正在传送 %s ......</translation>
    </message>
    <message id="61242">
        <source>End Pass</source>
        <translation>传送结束</translation>
    </message>
    <message id="61243">
        <source>Connnet Fail...</source>
        <translation>连接失败...</translation>
    </message>
    <message id="61244">
        <source>Format Complete</source>
        <translation>格式化完成</translation>
    </message>
    <message id="61245">
        <source>Format Fail!</source>
        <translation>格式化失败!</translation>
    </message>
    <message id="61246">
        <source>You must FORMAT Disk C before FORMAT Disk D</source>
        <translation>必须先格式化磁盘 C，才能格式化磁盘 D</translation>
    </message>
    <message id="61247">
        <source>All Files in Disk will be DELETE!!&#13;
Are you sure to Format Disk!!</source>
        <translation>磁盘中的所有文件都将被删除!!&#13;
确定要格式化磁盘吗!!</translation>
    </message>
    <message id="61248">
        <source>The same project have be add.</source>
        <translation>此项目已经添加。</translation>
    </message>
    <message id="61250">
        <source>No project to send.</source>
        <translation>没有可发送的项目。</translation>
    </message>
    <message id="61251">
        <source>Transmit False.</source>
        <translation>传送失败。</translation>
    </message>
    <message id="61252">
        <source>Data File upload complete.</source>
        <translation>数据文件上传完成。</translation>
    </message>
    <message id="61253">
        <source>File Download complete.</source>
        <translation>文件下载完成。</translation>
    </message>
    <message id="61254">
        <source>Update New Firmware will destroy Disk C &amp; D. &#13;
Are you sure to upgrade firmware.</source>
        <translation>升级固件将清除磁盘 C 和 D。 &#13;
确定要升级固件吗？</translation>
    </message>
    <message id="61255">
        <source>Press &quot;OK&quot; to Update Firmware.&#13;
Watch out your Terminal LCD.&#13;
Terminal will shut down while update Complete.</source>
        <translation>按“确定”升级固件。&#13;
请留意终端的 LCD 屏幕。&#13;
升级完成后终端将关机。</translation>
    </message>
    <message id="61256">
        <source>Firmware Update Complete.</source>
        <translation>固件升级完成。</translation>
    </message>
    <message id="61257">
        <source>Firmware Update not Complete .</source>
        <translation>固件升级未完成。</translation>
    </message>
    <message id="61258">
        <source>File has already exist&#13;
Do you want to overwrite!</source>
        <translation>文件已经存在&#13;
要覆盖吗？</translation>
    </message>
    <message id="61259">
        <source>Cann't get any Information.&#13;
Check the connect status.</source>
        <translation>无法获取任何信息。&#13;
请检查连接状态。</translation>
    </message>
    <message id="61260">
        <source>Local Disc</source>
        <translation>本地磁盘</translation>
    </message>
    <message id="61261">
        <source>File Folder</source>
        <translation>文件夹</translation>
    </message>
    <message id="61262">
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message id="61263">
        <source>Used Space</source>
        <translation>已用空间</translation>
    </message>
    <message id="61264">
        <source>Free Space</source>
        <translation>可用空间</translation>
    </message>
    <message id="61265">
        <source>Capacity</source>
        <translation>容量</translation>
    </message>
    <message id="61266">
        <source>UnFormat</source>
        <translation>未格式化</translation>
    </message>
    <message id="61267">
        <source>%d/%02d/%02d ,%02d:%02d:%02d</source>
        <translation>%d/%02d/%02d ,%02d:%02d:%02d</translation>
    </message>
    <message id="61268">
        <source>Disc C: is unformat,Please format Disc C: first.</source>
        <translation>磁盘 C: 尚未格式化，请先格式化磁盘 C:。</translation>
    </message>
    <message id="61269">
        <source>Disc D: is unformat,Please format Disc D: first.</source>
        <translation>磁盘 D: 尚未格式化，请先格式化磁盘 D:。</translation>
    </message>
    <message id="61270">
        <source>Disc C: is full,Please delete some file.</source>
        <translation>磁盘 C: 已满，请删除部分文件。</translation>
    </message>
    <message id="61271">
        <source>Disc D: is full,Please delete some file.</source>
        <translation>磁盘 D: 已满，请删除部分文件。</translation>
    </message>
    <message id="61272">
        <source>%s have already exist.Are you want to overwrite it?</source>
        <translation>%s 已经存在。要覆盖吗？</translation>
    </message>
    <message id="61273">
        <source>UpLoad....</source>
        <translation>上传中....</translation>
    </message>
    <message id="61274">
        <source>Download....</source>
        <translation>下载中....</translation>
    </message>
    <message id="61275">
        <source>No Data File to Receive.</source>
        <translation>没有可接收的数据文件。</translation>
    </message>
    <message id="61276">
        <source>Not Connect</source>
        <translation>未连接</translation>
    </message>
    <message id="61277">
        <source>Please Format Disc C: first.</source>
        <translation>请先格式化磁盘 C:。</translation>
    </message>
    <message id="61278">
        <source>Firmware does not support this function, update new version firmware</source>
        <translation>固件不支持此功能，请升级到新版本固件</translation>
    </message>
    <message id="61279">
        <source>Format....</source>
        <translation>格式化中....</translation>
    </message>
    <message id="61280">
        <source>File Defra.....</source>
        <translation>文件碎片整理中.....</translation>
    </message>
    <message id="61281">
        <source>Disc D must be defraged, execute File Defra function</source>
        <translation>磁盘 D 必须整理碎片，请执行文件碎片整理功能</translation>
    </message>
    <message id="61282">
        <source>Some file is in used, please stop the running program</source>
        <translation>有文件正在使用中，请停止正在运行的程序</translation>
    </message>
    <message id="61283">
        <source>Firmware is old version.&#13;
File maybe cann't work correctly, would you still download???</source>
        <translation>固件版本过旧。&#13;
文件可能无法正常工作，仍要下载吗???</translation>
    </message>
    <message id="61284">
        <source>This folder is not exist, please input correct direction.</source>
        <translation>此文件夹不存在，请输入正确的路径。</translation>
    </message>
    <message id="61286">
        <source>Daemon Start</source>
        <translation>启动守护程序</translation>
    </message>
    <message id="61287">
        <source>Daemon Stop</source>
        <translation>停止守护程序</translation>
    </message>
    <message id="61288">
        <source>At the clock %s,upload file: %s complete.</source>
        <translation>时间 %s，上传文件：%s 完成。</translation>
    </message>
    <message id="61289">
        <source>At the clock %s,upload file:%s fail.</source>
        <translation>时间 %s，上传文件：%s 失败。</translation>
    </message>
    <message id="61290">
        <source>No device,Please make sure the USB device is ready ,and check the switch1 on and plus the USB cable and power.</source>
        <translation>未找到设备，请确认 USB 设备已就绪，并确认 switch1 已打开、USB 线已插好且电源已接通。</translation>
    </message>
    <message id="61291">
        <source>File not in DFU format!</source>
        <translation>文件不是 DFU 格式!</translation>
    </message>
    <message id="61292">
        <source>Are you want to upgrade Cradle firmware?</source>
        <translation>确定要升级通讯座固件吗？</translation>
    </message>
    <message id="61293">
        <source>Please open file first.</source>
        <translation>请先打开文件。</translation>
    </message>
    <message id="61294">
        <source>Upgrade complete. Please reset the cradle.</source>
        <translation>升级完成。请重置通讯座。</translation>
    </message>
    <message id="61295">
        <source>Upgrade fail. Please try again.</source>
        <translation>升级失败。请重试。</translation>
    </message>
    <message id="61296">
        <source>Ternimal don't connect to Cradle.</source>
        <translation>终端未连接到通讯座。</translation>
    </message>
    <message id="menu.131.popup.0">
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message id="menu.131.popup.1">
        <source>View</source>
        <translation>视图</translation>
    </message>
    <message id="menu.131.popup.2">
        <source>Setup</source>
        <translation>设置</translation>
    </message>
    <message id="menu.131.popup.3">
        <source>Select Connect Port</source>
        <translation>选择连接端口</translation>
    </message>
    <message id="menu.131.popup.4">
        <source>Receive Setup</source>
        <translation>接收设置</translation>
    </message>
    <message id="menu.131.popup.5">
        <source>Daemon Setup</source>
        <translation>守护程序设置</translation>
    </message>
    <message id="menu.131.popup.6">
        <source>Tool</source>
        <translation>工具</translation>
    </message>
    <message id="menu.131.popup.7">
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message id="menu.131.57601">
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message id="menu.131.32770">
        <source>Receive</source>
        <translation>接收</translation>
    </message>
    <message id="menu.131.57665">
        <source>E&amp;xit</source>
        <translation>退出(&amp;X)</translation>
    </message>
    <message id="menu.131.32771">
        <source>Project Mode</source>
        <translation>项目模式</translation>
    </message>
    <message id="menu.131.32772">
        <source>Remote Mode</source>
        <translation>远程模式</translation>
    </message>
    <message id="menu.131.32815">
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message id="menu.131.32816">
        <source>Serial port</source>
        <translation>串口</translation>
    </message>
    <message id="menu.131.32786">
        <source>Setting</source>
        <translation>通信设置</translation>
    </message>
    <message id="menu.131.32818">
        <source>Add &lt;Carriage-Return&gt;</source>
        <translation>添加 &lt;Carriage-Return&gt;</translation>
    </message>
    <message id="menu.131.32819">
        <source>Add &lt;Line-Feed&gt;</source>
        <translation>添加 &lt;Line-Feed&gt;</translation>
    </message>
    <message id="menu.131.32826">
        <source>Delete File</source>
        <translation>删除文件</translation>
    </message>
    <message id="menu.131.32784">
        <source>Daemon start</source>
        <translation>启动守护程序</translation>
    </message>
    <message id="menu.131.32785">
        <source>Setup</source>
        <translation>设置</translation>
    </message>
    <message id="menu.131.32792">
        <source>Format  C:</source>
        <translation>格式化  C:</translation>
    </message>
    <message id="menu.131.32793">
        <source>Format  D:</source>
        <translation>格式化  D:</translation>
    </message>
    <message id="menu.131.32774">
        <source>F/W Update</source>
        <translation>升级固件</translation>
    </message>
    <message id="menu.131.32797">
        <source>Upgrade Cradle F/W</source>
        <translation>升级通讯座固件</translation>
    </message>
    <message id="menu.131.32791">
        <source>Defrag Disk D</source>
        <translation>整理磁盘 D 碎片</translation>
    </message>
    <message id="menu.131.32780">
        <source>Language Support</source>
        <translation>语言支持</translation>
    </message>
    <message id="menu.131.32775">
        <source>Help Topics</source>
        <translation>帮助主题</translation>
    </message>
    <message id="menu.131.32773">
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message id="menu.131.32796">
        <source>Cradle Version</source>
        <translation>通讯座版本</translation>
    </message>
    <message id="menu.132.popup.0">
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message id="menu.132.popup.1">
        <source>View</source>
        <translation>视图</translation>
    </message>
    <message id="menu.132.popup.2">
        <source>Setup</source>
        <translation>设置</translation>
    </message>
    <message id="menu.132.popup.3">
        <source>Select Connect Port</source>
        <translation>选择连接端口</translation>
    </message>
    <message id="menu.132.popup.4">
        <source>Receive Setup</source>
        <translation>接收设置</translation>
    </message>
    <message id="menu.132.popup.5">
        <source>Daemon Setup</source>
        <translation>守护程序设置</translation>
    </message>
    <message id="menu.132.popup.6">
        <source>Tool</source>
        <translation>工具</translation>
    </message>
    <message id="menu.132.popup.7">
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message id="menu.132.32770">
        <source>Receive</source>
        <translation>接收</translation>
    </message>
    <message id="menu.132.57665">
        <source>E&amp;xit</source>
        <translation>退出(&amp;X)</translation>
    </message>
    <message id="menu.132.32771">
        <source>Project Mode</source>
        <translation>项目模式</translation>
    </message>
    <message id="menu.132.32772">
        <source>Remote Mode</source>
        <translation>远程模式</translation>
    </message>
    <message id="menu.132.32815">
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message id="menu.132.32816">
        <source>Serial port</source>
        <translation>串口</translation>
    </message>
    <message id="menu.132.32786">
        <source>Setting</source>
        <translation>通信设置</translation>
    </message>
    <message id="menu.132.32818">
        <source>Add &lt;Carriage-Return&gt;</source>
        <translation>添加 &lt;Carriage-Return&gt;</translation>
    </message>
    <message id="menu.132.32819">
        <source>Add &lt;Line-Feed&gt;</source>
        <translation>添加 &lt;Line-Feed&gt;</translation>
    </message>
    <message id="menu.132.32826">
        <source>Delete File</source>
        <translation>删除文件</translation>
    </message>
    <message id="menu.132.32784">
        <source>Daemon start</source>
        <translation>启动守护程序</translation>
    </message>
    <message id="menu.132.32785">
        <source>Setup</source>
        <translation>设置</translation>
    </message>
    <message id="menu.132.32792">
        <source>Format  C:</source>
        <translation>格式化  C:</translation>
    </message>
    <message id="menu.132.32793">
        <source>Format  D:</source>
        <translation>格式化  D:</translation>
    </message>
    <message id="menu.132.32774">
        <source>F/W Update</source>
        <translation>升级固件</translation>
    </message>
    <message id="menu.132.32797">
        <source>Upgrade Cradle F/W</source>
        <translation>升级通讯座固件</translation>
    </message>
    <message id="menu.132.32791">
        <source>Defrag Disk D</source>
        <translation>整理磁盘 D 碎片</translation>
    </message>
    <message id="menu.132.32780">
        <source>Language Support</source>
        <translation>语言支持</translation>
    </message>
    <message id="menu.132.32775">
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message id="menu.132.32773">
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message id="menu.132.32796">
        <source>Cradle Version</source>
        <translation>通讯座版本</translation>
    </message>
    <message id="menu.145.32794">
        <source>Show</source>
        <translation>显示</translation>
    </message>
    <message id="menu.145.32795">
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message id="dlg.401.caption">
        <source>COM Port Setting</source>
        <translation>COM 端口设置</translation>
    </message>
    <message id="dlg.401.static">
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message id="dlg.401.417">
        <source>Por&amp;t:</source>
        <translation>端口(&amp;T):</translation>
    </message>
    <message id="dlg.401.418">
        <source>&amp;Baud Rate:</source>
        <translation>波特率(&amp;B):</translation>
    </message>
    <message id="dlg.401.419">
        <source>&amp;Data Bits:</source>
        <translation>数据位(&amp;D):</translation>
    </message>
    <message id="dlg.401.420">
        <source>&amp;Parity:</source>
        <translation>校验位(&amp;P):</translation>
    </message>
    <message id="dlg.401.421">
        <source>&amp;Stop Bits:</source>
        <translation>停止位(&amp;S):</translation>
    </message>
    <message id="dlg.401.1">
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message id="dlg.401.2">
        <source>Offline</source>
        <translation>脱机</translation>
    </message>
    <message id="dlg.160.caption">
        <source>USB Select</source>
        <translation>选择 USB</translation>
    </message>
    <message id="dlg.160.static">
        <source>USB Select</source>
        <translation>选择 USB</translation>
    </message>
    <message id="dlg.160.1">
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message id="dlg.160.2">
        <source>Offline</source>
        <translation>脱机</translation>
    </message>
    <message id="menu.159.32783">
        <source>Cut</source>
        <translation>剪切</translation>
    </message>
    <message id="menu.159.32787">
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message id="menu.159.32789">
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message id="menu.159.32788">
        <source>Paste</source>
        <translation>粘贴</translation>
    </message>
    <message id="menu.159.32790">
        <source>Format</source>
        <translation>格式化</translation>
    </message>
    <message id="menu.159.32820">
        <source>Properties</source>
        <translation>属性</translation>
    </message>
    <message id="dlg.161.caption">
        <source>Properties</source>
        <translation>属性</translation>
    </message>
    <message id="dlg.161.1">
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message id="dlg.161.1037">
        <source>Name:</source>
        <translation>名称:</translation>
    </message>
    <message id="dlg.161.1038">
        <source>Type:</source>
        <translation>类型:</translation>
    </message>
    <message id="dlg.161.1039">
        <source>Location:</source>
        <translation>位置:</translation>
    </message>
    <message id="dlg.161.1040">
        <source>Size:</source>
        <translation>大小:</translation>
    </message>
    <message id="dlg.161.1041">
        <source>Date:</source>
        <translation>日期:</translation>
    </message>
    <message id="dlg.144.1060">
        <source>Path:</source>
        <translation>路径:</translation>
    </message>
    <message id="dlg.144.1059">
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message id="dlg.401.420.0">
        <source>None</source>
        <translation>无</translation>
    </message>
    <message id="dlg.401.420.1">
        <source>Odd</source>
        <translation>奇校验</translation>
    </message>
    <message id="dlg.401.420.2">
        <source>Even</source>
        <translation>偶校验</translation>
    </message>
    <message id="dlg.140.caption">
        <source>Daemon Setup</source>
        <translation>守护程序设置</translation>
    </message>
    <message id="dlg.140.static">
        <source>Terminal File</source>
        <translation>终端文件</translation>
    </message>
    <message id="dlg.140.static.2">
        <source>Save Path</source>
        <translation>保存路径</translation>
    </message>
    <message id="dlg.140.1058">
        <source>....</source>
        <translation>....</translation>
    </message>
    <message id="dlg.140.1027">
        <source>File 1</source>
        <translation>文件 1</translation>
    </message>
    <message id="dlg.140.1029">
        <source>File 2</source>
        <translation>文件 2</translation>
    </message>
    <message id="dlg.140.1031">
        <source>File 3</source>
        <translation>文件 3</translation>
    </message>
    <message id="dlg.140.1033">
        <source>File 4</source>
        <translation>文件 4</translation>
    </message>
    <message id="dlg.140.1035">
        <source>File 5</source>
        <translation>文件 5</translation>
    </message>
    <message id="dlg.140.1037">
        <source>File 6</source>
        <translation>文件 6</translation>
    </message>
    <message id="dlg.140.1039">
        <source>File 7</source>
        <translation>文件 7</translation>
    </message>
    <message id="dlg.140.1041">
        <source>File 8</source>
        <translation>文件 8</translation>
    </message>
    <message id="dlg.140.1043">
        <source>File 9</source>
        <translation>文件 9</translation>
    </message>
    <message id="dlg.140.1045">
        <source>File 10</source>
        <translation>文件 10</translation>
    </message>
    <message id="dlg.140.static.3">
        <source>Daemon Time</source>
        <translation>守护时间</translation>
    </message>
    <message id="dlg.140.1047">
        <source>Detecting</source>
        <translation>检测</translation>
    </message>
    <message id="dlg.140.1049.0">
        <source>10 sec.</source>
        <translation>10 秒</translation>
    </message>
    <message id="dlg.140.1049.1">
        <source>20 sec.</source>
        <translation>20 秒</translation>
    </message>
    <message id="dlg.140.1049.2">
        <source>30 sec.</source>
        <translation>30 秒</translation>
    </message>
    <message id="dlg.140.1049.3">
        <source>1 min.</source>
        <translation>1 分钟</translation>
    </message>
    <message id="dlg.140.1049.4">
        <source>2 min.</source>
        <translation>2 分钟</translation>
    </message>
    <message id="dlg.140.1049.5">
        <source>3 min.</source>
        <translation>3 分钟</translation>
    </message>
    <message id="dlg.140.static.4">
        <source>per interval time</source>
        <translation>每间隔时间</translation>
    </message>
    <message id="dlg.140.1048">
        <source>When</source>
        <translation>定时</translation>
    </message>
    <message id="dlg.140.1050">
        <source>First</source>
        <translation>第一</translation>
    </message>
    <message id="dlg.140.1052">
        <source>Second</source>
        <translation>第二</translation>
    </message>
    <message id="dlg.140.1054">
        <source>Third</source>
        <translation>第三</translation>
    </message>
    <message id="dlg.140.1">
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message id="dlg.140.2">
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message id="dlg.403.caption">
        <source>Upgrade Cradle Firmware</source>
        <translation>升级通讯座固件</translation>
    </message>
    <message id="dlg.403.static">
        <source>DFU       :</source>
        <translation>DFU       :</translation>
    </message>
    <message id="dlg.403.static.2">
        <source>Filename:</source>
        <translation>文件名:</translation>
    </message>
    <message id="dlg.403.1072">
        <source>Browse</source>
        <translation>浏览</translation>
    </message>
    <message id="dlg.403.1074">
        <source>Upgrade</source>
        <translation>升级</translation>
    </message>
    <message id="dlg.403.1075">
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message id="text.port.simulator">
        <source>Simulated terminal</source>
        <translation>模拟终端</translation>
    </message>
    <message id="text.toolbar">
        <source>Toolbar</source>
        <translation>工具栏</translation>
    </message>
    <message id="text.notray">
        <source>The desktop has no notification area: the window is minimized while the daemon runs.</source>
        <translation>桌面没有通知区域：守护程序运行时窗口将最小化。</translation>
    </message>
    <message id="text.hint.nousb">
        <source>No USB-serial device is present: connect the cradle's USB cable, or choose Setup &gt; Select Connect Port &gt; Serial port.</source>
        <translation>没有 USB 串口设备：请连接底座的 USB 线，或选择 设置 &gt; 选择连接端口 &gt; 串口。</translation>
    </message>
    <message id="text.hint.dialout">
        <source>This user may not open the port: add the user to the group dialout (sudo adduser $USER dialout) and log in again.</source>
        <translation>此用户无权打开该端口：请将用户加入 dialout 组（sudo adduser $USER dialout）并重新登录。</translation>
    </message>
    <message id="text.pane.log">
        <source>Message log</source>
        <translation>消息记录</translation>
    </message>
    <message id="text.daemon.nofile">
        <source>At the clock %1,the daemon had no file to fetch: choose its files in Setup &gt; Daemon Setup &gt; Setup.</source>
        <translation>在 %1 时，守护程序没有要获取的文件：请在 设置 &gt; 守护程序设置 &gt; 设置 中选择文件。</translation>
    </message>
    <message id="text.defrag.done">
        <source>Disk D: is defragmented.</source>
        <translation>磁盘 D: 已完成碎片整理。</translation>
    </message>
    <message id="text.defrag.unformatted">
        <source>Disk D: is not formatted: nothing to defragment.</source>
        <translation>磁盘 D: 未格式化：无需碎片整理。</translation>
    </message>
    <message id="text.defrag.backupfailed">
        <source>Defragmenting disk D: stopped before the format: its files are as they were.</source>
        <translation>磁盘 D: 的碎片整理在格式化前停止：其文件保持原样。</translation>
    </message>
    <message id="text.defrag.formatfailed">
        <source>The terminal did not format disk D:; its files were sent back.</source>
        <translation>终端未格式化磁盘 D:；其文件已送回。</translation>
    </message>
    <message id="text.defrag.restoreincomplete">
        <source>Disk D: is defragmented, but not every file went back to it.</source>
        <translation>磁盘 D: 已完成碎片整理，但并非所有文件都已送回。</translation>
    </message>
    <message id="text.menu.recent">
        <source>Recent &amp;Projects</source>
        <translation>最近的项目(&amp;P)</translation>
    </message>
    <message id="text.project.program">
        <source>Program:</source>
        <translation>程序:</translation>
    </message>
    <message id="text.project.font">
        <source>Font:</source>
        <translation>字体:</translation>
    </message>
    <message id="text.project.lookup">
        <source>Lookup File:</source>
        <translation>查找文件:</translation>
    </message>
    <message id="text.project.data">
        <source>Data File:</source>
        <translation>数据文件:</translation>
    </message>
    <message id="text.cancel.partial">
        <source>Cancelled: the terminal may keep part of %1; delete it there.</source>
        <translation>已取消：终端上可能留有 %1 的一部分，请在终端上删除它。</translation>
    </message>
    <message id="text.defrag.cancelled">
        <source>Defragmenting disk D: was cancelled before the format: its files are as they were.</source>
        <translation>磁盘 D: 的碎片整理在格式化前已取消：其文件保持原样。</translation>
    </message>
    <message id="text.log.copy">
        <source>&amp;Copy</source>
        <translation>复制(&amp;C)</translation>
    </message>
    <message id="text.log.selectall">
        <source>Select &amp;All</source>
        <translation>全选(&amp;A)</translation>
    </message>
    <message id="text.log.clear">
        <source>C&amp;lear</source>
        <translation>清除(&amp;L)</translation>
    </message>
    <message id="text.log.saveas">
        <source>&amp;Save As...</source>
        <translation>另存为(&amp;S)...</translation>
    </message>
    <message id="text.log.savetitle">
        <source>Save the message log</source>
        <translation>保存消息记录</translation>
    </message>
    <message id="text.log.filter">
        <source>Text files (*.txt);;All files (*)</source>
        <translation>文本文件 (*.txt);;所有文件 (*)</translation>
    </message>
    <message id="text.log.savefailed">
        <source>The message log could not be written to %1: %2</source>
        <translation>无法将消息记录写入 %1：%2</translation>
    </message>
    <message id="dlg.138.1000">
        <source>Project :</source>
        <translation>项目：</translation>
    </message>
    <message id="dlg.138.1022">
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message id="dlg.138.1024">
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message id="dlg.138.57664">
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message id="dlg.138.1001">
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message id="dlg.138.1002">
        <source>Send</source>
        <translation>发送</translation>
    </message>
    <message id="dlg.138.1003">
        <source>Receive</source>
        <translation>接收</translation>
    </message>
    <message id="dlg.138.1004">
        <source>Setup</source>
        <translation>设置</translation>
    </message>
    <message id="dlg.137.caption">
        <source>Terminal Status</source>
        <translation>终端状态</translation>
    </message>
    <message id="dlg.137.terminal">
        <source>Terminal</source>
        <translation>终端</translation>
    </message>
    <message id="dlg.137.firmware">
        <source>Firmware Ver.:</source>
        <translation>固件版本:</translation>
    </message>
    <message id="dlg.137.1025">
        <source>Ver.</source>
        <translation>版本</translation>
    </message>
    <message id="dlg.137.discC">
        <source>Disc C:</source>
        <translation>磁盘 C:</translation>
    </message>
    <message id="dlg.137.discD">
        <source>Disc D:</source>
        <translation>磁盘 D:</translation>
    </message>
    <message id="dlg.137.total">
        <source>Total Space:</source>
        <translation>总空间:</translation>
    </message>
    <message id="dlg.137.used">
        <source>Used Space:</source>
        <translation>已用空间:</translation>
    </message>
    <message id="dlg.137.free">
        <source>Free Space:</source>
        <translation>可用空间:</translation>
    </message>
    <message id="dlg.137.bytes">
        <source>bytes</source>
        <translation>字节</translation>
    </message>
    <message id="dlg.137.1">
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message id="dlg.152.caption">
        <source>Data Recceive</source>
        <translation>数据接收</translation>
    </message>
    <message id="dlg.152.file">
        <source>File:</source>
        <translation>文件:</translation>
    </message>
    <message id="dlg.152.filemode">
        <source>File mode:</source>
        <translation>文件模式:</translation>
    </message>
    <message id="dlg.152.append">
        <source>Append</source>
        <translation>追加</translation>
    </message>
    <message id="dlg.152.overwrite">
        <source>New/Overwrite</source>
        <translation>新建/覆盖</translation>
    </message>
    <message id="dlg.152.path">
        <source>Path :</source>
        <translation>路径 :</translation>
    </message>
    <message id="dlg.152.1062">
        <source>...</source>
        <translation>...</translation>
    </message>
    <message id="dlg.152.1043">
        <source>Add &lt;Carriage-Return&gt; character</source>
        <translation>添加 &lt;Carriage-Return&gt; 字符</translation>
    </message>
    <message id="dlg.152.1049">
        <source>Add &lt;Line-feed&gt; character</source>
        <translation>添加 &lt;Line-feed&gt; 字符</translation>
    </message>
    <message id="dlg.152.1042">
        <source>After receive file Delete it in Terminal</source>
        <translation>接收后删除终端中的文件</translation>
    </message>
    <message id="dlg.152.1">
        <source>Receive</source>
        <translation>接收</translation>
    </message>
    <message id="dlg.152.2">
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
</TS>
