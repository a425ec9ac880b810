<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="en">
<context>
    <name></name>
    <message id="100">
        <source>OLE initialization failed.  Make sure that the OLE libraries are the correct version.</source>
        <translation>OLE 初始化失敗。請確認 OLE 程式庫的版本正確。</translation>
    </message>
    <message id="128">
        <source>Quendrel</source>
        <translation>Quendrel</translation>
    </message>
    <message id="32770">
        <source>Receive data file from Terminal
Receive</source>
        <translation>從終端機接收資料檔
接收</translation>
    </message>
    <message id="32771">
        <source>Change to Project Mode</source>
        <translation>切換至專案模式</translation>
    </message>
    <message id="32772">
        <source>Change to Remote Mode</source>
        <translation>切換至遠端模式</translation>
    </message>
    <message id="32773">
        <source>Display program Information,version and copyright</source>
        <translation>顯示程式資訊、版本與版權</translation>
    </message>
    <message id="32774">
        <source>Download Firmware</source>
        <translation>下載韌體</translation>
    </message>
    <message id="32775">
        <source>Help Topics</source>
        <translation>說明主題</translation>
    </message>
    <message id="32776">
        <source>Add a new project
Add</source>
        <translation>新增專案
新增</translation>
    </message>
    <message id="32780">
        <source>Download the Language Resource file for the main menu</source>
        <translation>下載主功能表的語言資源檔</translation>
    </message>
    <message id="32781">
        <source>Firmware download
Upgrate new Firmware</source>
        <translation>韌體下載
更新韌體</translation>
    </message>
    <message id="32783">
        <source>Cut the selected file and move it.</source>
        <translation>剪下選取的檔案並移動。</translation>
    </message>
    <message id="32784">
        <source>Start/Stop to Daemon status</source>
        <translation>啟動/停止常駐程式</translation>
    </message>
    <message id="32785">
        <source>Setup daemon setting</source>
        <translation>設定常駐程式</translation>
    </message>
    <message id="32786">
        <source>Comport setting</source>
        <translation>通訊埠設定</translation>
    </message>
    <message id="32787">
        <source>Copy the selected file.</source>
        <translation>複製選取的檔案。</translation>
    </message>
    <message id="32788">
        <source>Insert the copy/cut file.</source>
        <translation>貼上已複製/剪下的檔案。</translation>
    </message>
    <message id="32789">
        <source>Delecte the selected file.</source>
        <translation>刪除選取的檔案。</translation>
    </message>
    <message id="32790">
        <source>Format Disc</source>
        <translation>格式化磁碟</translation>
    </message>
    <message id="32791">
        <source>This option will defragment files on Disk D</source>
        <translation>此選項會重組磁碟 D 上的檔案</translation>
    </message>
    <message id="32792">
        <source>Format Disc C:</source>
        <translation>格式化磁碟 C:</translation>
    </message>
    <message id="32793">
        <source>Format Disc D:</source>
        <translation>格式化磁碟 D:</translation>
    </message>
    <message id="32796">
        <source>Cradle Version</source>
        <translation>通訊座版本</translation>
    </message>
    <message id="32797">
        <source>Upgrade Cradle Firmware</source>
        <translation>更新通訊座韌體</translation>
    </message>
    <message id="32815">
        <source>Use USB port</source>
        <translation>使用 USB 連接埠</translation>
    </message>
    <message id="32816">
        <source>Use Serial port</source>
        <translation>使用序列埠</translation>
    </message>
    <message id="32818">
        <source>Add character &lt;Carriage-Return&gt; when receive data</source>
        <translation>接收資料時加入 &lt;Carriage-Return&gt; 字元</translation>
    </message>
    <message id="32819">
        <source>Add character &lt;Line-Feed&gt; when receive data</source>
        <translation>接收資料時加入 &lt;Line-Feed&gt; 字元</translation>
    </message>
    <message id="32820">
        <source>Display the properties of the selected items.</source>
        <translation>顯示選取項目的內容。</translation>
    </message>
    <message id="32826">
        <source>Detete the File After Receive file</source>
        <translation>接收檔案後刪除檔案</translation>
    </message>
    <message id="57344">
        <source>Quendrel</source>
        <translation>Quendrel</translation>
    </message>
    <message id="57345">
        <source>Ready</source>
        <translation>就緒</translation>
    </message>
    <message id="57601">
        <source>Add an existing project to transmiss.</source>
        <translation>新增要傳送的現有專案。</translation>
    </message>
    <message id="57664">
        <source>Display program information, version number and copyright
About</source>
        <translation>顯示程式資訊、版本編號與版權
關於</translation>
    </message>
    <message id="57665">
        <source>Quit the application</source>
        <translation>結束應用程式</translation>
    </message>
    <message id="61220">
        <source>File upload fail.</source>
        <translation>檔案上傳失敗。</translation>
    </message>
    <message id="61221">
        <source>Connect fail. Please check the communication port is connect.</source>
        <translation>連線失敗。請檢查通訊埠是否已連接。</translation>
    </message>
    <message id="61222">
        <source>File Name is too long.&#13;
 File name must less than 8 characters</source>
        <translation>檔名太長。&#13;
 檔名必須少於 8 個字元</translation>
    </message>
    <message id="61223">
        <source>File of Flash writer is not exist.</source>
        <translation>燒錄程式檔案不存在。</translation>
    </message>
    <message id="61224">
        <source>Quendrel can only send 10 Project at once.</source>
        <translation>Quendrel 一次只能傳送 10 個專案。</translation>
    </message>
    <message id="61225">
        <source>Select a Project to Remove.</source>
        <translation>請選擇要移除的專案。</translation>
    </message>
    <message id="61227">
        <source>Project:</source>
        <translation>專案：</translation>
    </message>
    <message id="61228">
        <source>Status</source>
        <translation>狀態</translation>
    </message>
    <message id="61229">
        <source>Send</source>
        <translation>傳送</translation>
    </message>
    <message id="61230">
        <source>Receive</source>
        <translation>接收</translation>
    </message>
    <message id="61231">
        <source>Setup</source>
        <translation>設定</translation>
    </message>
    <message id="61232">
        <source>Add</source>
        <translation>新增</translation>
    </message>
    <message id="61233">
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message id="61234">
        <source>About</source>
        <translation>關於</translation>
    </message>
    <message id="61235">
        <source>Copy %s OK</source>
        <translation>複製 %s 成功</translation>
    </message>
    <message id="61236">
        <source>Copy %s Fail!!</source>
        <translation>複製 %s 失敗!!</translation>
    </message>
    <message id="61237">
        <source>Delete %s OK!!</source>
        <translation>刪除 %s 成功!!</translation>
    </message>
    <message id="61238">
        <source>Delete %s Fail!!</source>
        <translation>刪除 %s 失敗!!</translation>
    </message>
    <message id="61239">
        <source>Move %s OK!!</source>
        <translation>移動 %s 成功!!</translation>
    </message>
    <message id="61240">
        <source>Move %s Fail!!</source>
        <translation>移動 %s 失敗!!</translation>
    </message>
    <message id="61241">
        <source>Passing %s ......</source>
        <translation>正在傳送 %s ......</translation>
    </message>
    <message id="61242">
        <source>End Pass</source>
        <translation>傳送結束</translation>
    </message>
    <message id="61243">
        <source>Connnet Fail...</source>
        <translation>連線失敗...</translation>
    </message>
    <message id="61244">
        <source>Format Complete</source>
        <translation>格式化完成</translation>
    </message>
    <message id="61245">
        <source>Format Fail!</source>
        <translation>格式化失敗!</translation>
    </message>
    <message id="61246">
        <source>You must FORMAT Disk C before FORMAT Disk D</source>
        <translation>必須先格式化磁碟 C，才能格式化磁碟 D</translation>
    </message>
    <message id="61247">
        <source>All Files in Disk will be DELETE!!&#13;
Are you sure to Format Disk!!</source>
        <translation>磁碟中的所有檔案都將被刪除!!&#13;
確定要格式化磁碟嗎!!</translation>
    </message>
    <message id="61248">
        <source>The same project have be add.</source>
        <translation>此專案已經加入。</translation>
    </message>
    <message id="61250">
        <source>No project to send.</source>
        <translation>沒有可傳送的專案。</translation>
    </message>
    <message id="61251">
        <source>Transmit False.</source>
        <translation>傳送失敗。</translation>
    </message>
    <message id="61252">
        <source>Data File upload complete.</source>
        <translation>資料檔上傳完成。</translation>
    </message>
    <message id="61253">
        <source>File Download complete.</source>
        <translation>檔案下載完成。</translation>
    </message>
    <message id="61254">
        <source>Update New Firmware will destroy Disk C &amp; D. &#13;
Are you sure to upgrade firmware.</source>
        <translation>更新韌體將會清除磁碟 C 與 D。 &#13;
確定要更新韌體嗎？</translation>
    </message>
    <message id="61255">
        <source>Press &quot;OK&quot; to Update Firmware.&#13;
Watch out your Terminal LCD.&#13;
Terminal will shut down while update Complete.</source>
        <translation>按「確定」更新韌體。&#13;
請注意終端機的 LCD 畫面。&#13;
更新完成後終端機將會關機。</translation>
    </message>
    <message id="61256">
        <source>Firmware Update Complete.</source>
        <translation>韌體更新完成。</translation>
    </message>
    <message id="61257">
        <source>Firmware Update not Complete .</source>
        <translation>韌體更新未完成。</translation>
    </message>
    <message id="61258">
        <source>File has already exist&#13;
Do you want to overwrite!</source>
        <translation>檔案已經存在&#13;
要覆寫嗎？</translation>
    </message>
    <message id="61259">
        <source>Cann't get any Information.&#13;
Check the connect status.</source>
        <translation>無法取得任何資訊。&#13;
請檢查連線狀態。</translation>
    </message>
    <message id="61260">
        <source>Local Disc</source>
        <translation>本機磁碟</translation>
    </message>
    <message id="61261">
        <source>File Folder</source>
        <translation>檔案資料夾</translation>
    </message>
    <message id="61262">
        <source>File</source>
        <translation>檔案</translation>
    </message>
    <message id="61263">
        <source>Used Space</source>
        <translation>已用空間</translation>
    </message>
    <message id="61264">
        <source>Free Space</source>
        <translation>可用空間</translation>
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
        <translation>磁碟 C: 尚未格式化，請先格式化磁碟 C:。</translation>
    </message>
    <message id="61269">
        <source>Disc D: is unformat,Please format Disc D: first.</source>
        <translation>磁碟 D: 尚未格式化，請先格式化磁碟 D:。</translation>
    </message>
    <message id="61270">
        <source>Disc C: is full,Please delete some file.</source>
        <translation>磁碟 C: 已滿，請刪除部分檔案。</translation>
    </message>
    <message id="61271">
        <source>Disc D: is full,Please delete some file.</source>
        <translation>磁碟 D: 已滿，請刪除部分檔案。</translation>
    </message>
    <message id="61272">
        <source>%s have already exist.Are you want to overwrite it?</source>
        <translation>%s 已經存在。要覆寫嗎？</translation>
    </message>
    <message id="61273">
        <source>UpLoad....</source>
        <translation>上傳中....</translation>
    </message>
    <message id="61274">
        <source>Download....</source>
        <translation>下載中....</translation>
    </message>
    <message id="61275">
        <source>No Data File to Receive.</source>
        <translation>沒有可接收的資料檔。</translation>
    </message>
    <message id="61276">
        <source>Not Connect</source>
        <translation>未連線</translation>
    </message>
    <message id="61277">
        <source>Please Format Disc C: first.</source>
        <translation>請先格式化磁碟 C:。</translation>
    </message>
    <message id="61278">
        <source>Firmware does not support this function, update new version firmware</source>
        <translation>韌體不支援此功能，請更新為新版韌體</translation>
    </message>
    <message id="61279">
        <source>Format....</source>
        <translation>格式化中....</translation>
    </message>
    <message id="61280">
        <source>File Defra.....</source>
        <translation>檔案重組中.....</translation>
    </message>
    <message id="61281">
        <source>Disc D must be defraged, execute File Defra function</source>
        <translation>磁碟 D 必須重組，請執行檔案重組功能</translation>
    </message>
    <message id="61282">
        <source>Some file is in used, please stop the running program</source>
        <translation>有檔案正在使用中，請停止執行中的程式</translation>
    </message>
    <message id="61283">
        <source>Firmware is old version.&#13;
File maybe cann't work correctly, would you still download???</source>
        <translation>韌體版本過舊。&#13;
檔案可能無法正常運作，仍要下載嗎???</translation>
    </message>
    <message id="61284">
        <source>This folder is not exist, please input correct direction.</source>
        <translation>此資料夾不存在，請輸入正確的路徑。</translation>
    </message>
    <message id="61286">
        <source>Daemon Start</source>
        <translation>啟動常駐程式</translation>
    </message>
    <message id="61287">
        <source>Daemon Stop</source>
        <translation>停止常駐程式</translation>
    </message>
    <message id="61288">
        <source>At the clock %s,upload file: %s complete.</source>
        <translation>時間 %s，上傳檔案：%s 完成。</translation>
    </message>
    <message id="61289">
        <source>At the clock %s,upload file:%s fail.</source>
        <translation>時間 %s，上傳檔案：%s 失敗。</translation>
    </message>
    <message id="61290">
        <source>No device,Please make sure the USB device is ready ,and check the switch1 on and plus the USB cable and power.</source>
        <translation>找不到裝置，請確認 USB 裝置已就緒，並確認 switch1 已開啟、USB 線已插上且電源已接通。</translation>
    </message>
    <message id="61291">
        <source>File not in DFU format!</source>
        <translation>檔案不是 DFU 格式!</translation>
    </message>
    <message id="61292">
        <source>Are you want to upgrade Cradle firmware?</source>
        <translation>確定要更新通訊座韌體嗎？</translation>
    </message>
    <message id="61293">
        <source>Please open file first.</source>
        <translation>請先開啟檔案。</translation>
    </message>
    <message id="61294">
        <source>Upgrade complete. Please reset the cradle.</source>
        <translation>更新完成。請重新啟動通訊座。</translation>
    </message>
    <message id="61295">
        <source>Upgrade fail. Please try again.</source>
        <translation>更新失敗。請再試一次。</translation>
    </message>
    <message id="61296">
        <source>Ternimal don't connect to Cradle.</source>
        <translation>終端機未連接到通訊座。</translation>
    </message>
    <message id="menu.131.popup.0">
        <source>File</source>
        <translation>檔案</translation>
    </message>
    <message id="menu.131.popup.1">
        <source>View</source>
        <translation>檢視</translation>
    </message>
    <message id="menu.131.popup.2">
        <source>Setup</source>
        <translation>設定</translation>
    </message>
    <message id="menu.131.popup.3">
        <source>Select Connect Port</source>
        <translation>選擇連接埠</translation>
    </message>
    <message id="menu.131.popup.4">
        <source>Receive Setup</source>
        <translation>接收設定</translation>
    </message>
    <message id="menu.131.popup.5">
        <source>Daemon Setup</source>
        <translation>常駐程式設定</translation>
    </message>
    <message id="menu.131.popup.6">
        <source>Tool</source>
        <translation>工具</translation>
    </message>
    <message id="menu.131.popup.7">
        <source>Help</source>
        <translation>說明</translation>
    </message>
    <message id="menu.131.57601">
        <source>Add</source>
        <translation>新增</translation>
    </message>
    <message id="menu.131.32770">
        <source>Receive</source>
        <translation>接收</translation>
    </message>
    <message id="menu.131.57665">
        <source>E&amp;xit</source>
        <translation>結束(&amp;X)</translation>
    </message>
    <message id="menu.131.32771">
        <source>Project Mode</source>
        <translation>專案模式</translation>
    </message>
    <message id="menu.131.32772">
        <source>Remote Mode</source>
        <translation>遠端模式</translation>
    </message>
    <message id="menu.131.32815">
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message id="menu.131.32816">
        <source>Serial port</source>
        <translation>序列埠</translation>
    </message>
    <message id="menu.131.32786">
        <source>Setting</source>
        <translation>通訊設定</translation>
    </message>
    <message id="menu.131.32818">
        <source>Add &lt;Carriage-Return&gt;</source>
        <translation>加入 &lt;Carriage-Return&gt;</translation>
    </message>
    <message id="menu.131.32819">
        <source>Add &lt;Line-Feed&gt;</source>
        <translation>加入 &lt;Line-Feed&gt;</translation>
    </message>
    <message id="menu.131.32826">
        <source>Delete File</source>
        <translation>刪除檔案</translation>
    </message>
    <message id="menu.131.32784">
        <source>Daemon start</source>
        <translation>啟動常駐程式</translation>
    </message>
    <message id="menu.131.32785">
        <source>Setup</source>
        <translation>設定</translation>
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
        <translation>更新韌體</translation>
    </message>
    <message id="menu.131.32797">
        <source>Upgrade Cradle F/W</source>
        <translation>更新通訊座韌體</translation>
    </message>
    <message id="menu.131.32791">
        <source>Defrag Disk D</source>
        <translation>重組磁碟 D</translation>
    </message>
    <message id="menu.131.32780">
        <source>Language Support</source>
        <translation>語言支援</translation>
    </message>
    <message id="menu.131.32775">
        <source>Help Topics</source>
        <translation>說明主題</translation>
    </message>
    <message id="menu.131.32773">
        <source>About</source>
        <translation>關於</translation>
    </message>
    <message id="menu.131.32796">
        <source>Cradle Version</source>
        <translation>通訊座版本</translation>
    </message>
    <message id="menu.132.popup.0">
        <source>File</source>
        <translation>檔案</translation>
    </message>
    <message id="menu.132.popup.1">
        <source>View</source>
        <translation>檢視</translation>
    </message>
    <message id="menu.132.popup.2">
        <source>Setup</source>
        <translation>設定</translation>
    </message>
    <message id="menu.132.popup.3">
        <source>Select Connect Port</source>
        <translation>選擇連接埠</translation>
    </message>
    <message id="menu.132.popup.4">
        <source>Receive Setup</source>
        <translation>接收設定</translation>
    </message>
    <message id="menu.132.popup.5">
        <source>Daemon Setup</source>
        <translation>常駐程式設定</translation>
    </message>
    <message id="menu.132.popup.6">
        <source>Tool</source>
        <translation>工具</translation>
    </message>
    <message id="menu.132.popup.7">
        <source>Help</source>
        <translation>說明</translation>
    </message>
    <message id="menu.132.32770">
        <source>Receive</source>
        <translation>接收</translation>
    </message>
    <message id="menu.132.57665">
        <source>E&amp;xit</source>
        <translation>結束(&amp;X)</translation>
    </message>
    <message id="menu.132.32771">
        <source>Project Mode</source>
        <translation>專案模式</translation>
    </message>
    <message id="menu.132.32772">
        <source>Remote Mode</source>
        <translation>遠端模式</translation>
    </message>
    <message id="menu.132.32815">
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message id="menu.132.32816">
        <source>Serial port</source>
        <translation>序列埠</translation>
    </message>
    <message id="menu.132.32786">
        <source>Setting</source>
        <translation>通訊設定</translation>
    </message>
    <message id="menu.132.32818">
        <source>Add &lt;Carriage-Return&gt;</source>
        <translation>加入 &lt;Carriage-Return&gt;</translation>
    </message>
    <message id="menu.132.32819">
        <source>Add &lt;Line-Feed&gt;</source>
        <translation>加入 &lt;Line-Feed&gt;</translation>
    </message>
    <message id="menu.132.32826">
        <source>Delete File</source>
        <translation>刪除檔案</translation>
    </message>
    <message id="menu.132.32784">
        <source>Daemon start</source>
        <translation>啟動常駐程式</translation>
    </message>
    <message id="menu.132.32785">
        <source>Setup</source>
        <translation>設定</translation>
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
        <translation>更新韌體</translation>
    </message>
    <message id="menu.132.32797">
        <source>Upgrade Cradle F/W</source>
        <translation>更新通訊座韌體</translation>
    </message>
    <message id="menu.132.32791">
        <source>Defrag Disk D</source>
        <translation>重組磁碟 D</translation>
    </message>
    <message id="menu.132.32780">
        <source>Language Support</source>
        <translation>語言支援</translation>
    </message>
    <message id="menu.132.32775">
        <source>Help</source>
        <translation>說明</translation>
    </message>
    <message id="menu.132.32773">
        <source>About</source>
        <translation>關於</translation>
    </message>
    <message id="menu.132.32796">
        <source>Cradle Version</source>
        <translation>通訊座版本</translation>
    </message>
    <message id="menu.145.32794">
        <source>Show</source>
        <translation>顯示</translation>
    </message>
    <message id="menu.145.32795">
        <source>Exit</source>
        <translation>結束</translation>
    </message>
    <message id="dlg.401.caption">
        <source>COM Port Setting</source>
        <translation>COM 連接埠設定</translation>
    </message>
    <message id="dlg.401.static">
        <source>Options</source>
        <translation>選項</translation>
    </message>
    <message id="dlg.401.417">
        <source>Por&amp;t:</source>
        <translation>連接埠(&amp;T):</translation>
    </message>
    <message id="dlg.401.418">
        <source>&amp;Baud Rate:</source>
        <translation>傳輸速率(&amp;B):</translation>
    </message>
    <message id="dlg.401.419">
        <source>&amp;Data Bits:</source>
        <translation>資料位元(&amp;D):</translation>
    </message>
    <message id="dlg.401.420">
        <source>&amp;Parity:</source>
        <translation>同位檢查(&amp;P):</translation>
    </message>
    <message id="dlg.401.421">
        <source>&amp;Stop Bits:</source>
        <translation>停止位元(&amp;S):</translation>
    </message>
    <message id="dlg.401.1">
        <source>Connect</source>
        <translation>連線</translation>
    </message>
    <message id="dlg.401.2">
        <source>Offline</source>
        <translation>離線</translation>
    </message>
    <message id="dlg.160.caption">
        <source>USB Select</source>
        <translation>選擇 USB</translation>
    </message>
    <message id="dlg.160.static">
        <source>USB Select</source>
        <translation>選擇 USB</translation>
    </message>
    <message id="dlg.160.1">
        <source>Connect</source>
        <translation>連線</translation>
    </message>
    <message id="dlg.160.2">
        <source>Offline</source>
        <translation>離線</translation>
    </message>
    <message id="menu.159.32783">
        <source>Cut</source>
        <translation>剪下</translation>
    </message>
    <message id="menu.159.32787">
        <source>Copy</source>
        <translation>複製</translation>
    </message>
    <message id="menu.159.32789">
        <source>Delete</source>
        <translation>刪除</translation>
    </message>
    <message id="menu.159.32788">
        <source>Paste</source>
        <translation>貼上</translation>
    </message>
    <message id="menu.159.32790">
        <source>Format</source>
        <translation>格式化</translation>
    </message>
    <message id="menu.159.32820">
        <source>Properties</source>
        <translation>內容</translation>
    </message>
    <message id="dlg.161.caption">
        <source>Properties</source>
        <translation>內容</translation>
    </message>
    <message id="dlg.161.1">
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message id="dlg.161.1037">
        <source>Name:</source>
        <translation>名稱:</translation>
    </message>
    <message id="dlg.161.1038">
        <source>Type:</source>
        <translation>類型:</translation>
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
        <translation>路徑:</translation>
    </message>
    <message id="dlg.144.1059">
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message id="dlg.401.420.0">
        <source>None</source>
        <translation>無</translation>
    </message>
    <message id="dlg.401.420.1">
        <source>Odd</source>
        <translation>奇同位</translation>
    </message>
    <message id="dlg.401.420.2">
        <source>Even</source>
        <translation>偶同位</translation>
    </message>
    <message id="dlg.140.caption">
        <source>Daemon Setup</source>
        <translation>常駐程式設定</translation>
    </message>
    <message id="dlg.140.static">
        <source>Terminal File</source>
        <translation>終端機檔案</translation>
    </message>
    <message id="dlg.140.static.2">
        <source>Save Path</source>
        <translation>儲存路徑</translation>
    </message>
    <message id="dlg.140.1058">
        <source>....</source>
        <translation>....</translation>
    </message>
    <message id="dlg.140.1027">
        <source>File 1</source>
        <translation>檔案 1</translation>
    </message>
    <message id="dlg.140.1029">
        <source>File 2</source>
        <translation>檔案 2</translation>
    </message>
    <message id="dlg.140.1031">
        <source>File 3</source>
        <translation>檔案 3</translation>
    </message>
    <message id="dlg.140.1033">
        <source>File 4</source>
        <translation>檔案 4</translation>
    </message>
    <message id="dlg.140.1035">
        <source>File 5</source>
        <translation>檔案 5</translation>
    </message>
    <message id="dlg.140.1037">
        <source>File 6</source>
        <translation>檔案 6</translation>
    </message>
    <message id="dlg.140.1039">
        <source>File 7</source>
        <translation>檔案 7</translation>
    </message>
    <message id="dlg.140.1041">
        <source>File 8</source>
        <translation>檔案 8</translation>
    </message>
    <message id="dlg.140.1043">
        <source>File 9</source>
        <translation>檔案 9</translation>
    </message>
    <message id="dlg.140.1045">
        <source>File 10</source>
        <translation>檔案 10</translation>
    </message>
    <message id="dlg.140.static.3">
        <source>Daemon Time</source>
        <translation>常駐時間</translation>
    </message>
    <message id="dlg.140.1047">
        <source>Detecting</source>
        <translation>偵測</translation>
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
        <translation>1 分鐘</translation>
    </message>
    <message id="dlg.140.1049.4">
        <source>2 min.</source>
        <translation>2 分鐘</translation>
    </message>
    <message id="dlg.140.1049.5">
        <source>3 min.</source>
        <translation>3 分鐘</translation>
    </message>
    <message id="dlg.140.static.4">
        <source>per interval time</source>
        <translation>每間隔時間</translation>
    </message>
    <message id="dlg.140.1048">
        <source>When</source>
        <translation>定時</translation>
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
        <translation>確定</translation>
    </message>
    <message id="dlg.140.2">
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message id="dlg.403.caption">
        <source>Upgrade Cradle Firmware</source>
        <translation>更新通訊座韌體</translation>
    </message>
    <message id="dlg.403.static">
        <source>DFU       :</source>
        <translation>DFU       :</translation>
    </message>
    <message id="dlg.403.static.2">
        <source>Filename:</source>
        <translation>檔案名稱:</translation>
    </message>
    <message id="dlg.403.1072">
        <source>Browse</source>
        <translation>瀏覽</translation>
    </message>
    <message id="dlg.403.1074">
        <source>Upgrade</source>
        <translation>更新</translation>
    </message>
    <message id="dlg.403.1075">
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message id="text.port.simulator">
        <source>Simulated terminal</source>
        <translation>模擬終端機</translation>
    </message>
    <message id="text.toolbar">
        <source>Toolbar</source>
        <translation>工具列</translation>
    </message>
    <message id="text.notray">
        <source>The desktop has no notification area: the window is minimized while the daemon runs.</source>
        <translation>桌面沒有通知區域：常駐程式執行時視窗會最小化。</translation>
    </message>
    <message id="text.hint.nousb">
        <source>No USB-serial device is present: connect the cradle's USB cable, or choose Setup &gt; Select Connect Port &gt; Serial port.</source>
        <translation>沒有 USB 序列裝置：請連接底座的 USB 線，或選擇 設定 &gt; 選擇連接埠 &gt; 序列埠。</translation>
    </message>
    <message id="text.hint.dialout">
        <source>This user may not open the port: add the user to the group dialout (sudo adduser $USER dialout) and log in again.</source>
        <translation>此使用者無權開啟該連接埠：請將使用者加入 dialout 群組（sudo adduser $USER dialout）並重新登入。</translation>
    </message>
    <message id="text.pane.log">
        <source>Message log</source>
        <translation>訊息記錄</translation>
    </message>
    <message id="text.daemon.nofile">
        <source>At the clock %1,the daemon had no file to fetch: choose its files in Setup &gt; Daemon Setup &gt; Setup.</source>
        <translation>在 %1 時，常駐程式沒有要取得的檔案：請在 設定 &gt; 常駐程式設定 &gt; 設定 中選擇檔案。</translation>
    </message>
    <message id="text.defrag.done">
        <source>Disk D: is defragmented.</source>
        <translation>磁碟 D: 已完成重組。</translation>
    </message>
    <message id="text.defrag.unformatted">
        <source>Disk D: is not formatted: nothing to defragment.</source>
        <translation>磁碟 D: 未格式化：無需重組。</translation>
    </message>
    <message id="text.defrag.backupfailed">
        <source>Defragmenting disk D: stopped before the format: its files are as they were.</source>
        <translation>磁碟 D: 的重組在格式化前停止：其檔案保持原樣。</translation>
    </message>
    <message id="text.defrag.formatfailed">
        <source>The terminal did not format disk D:; its files were sent back.</source>
        <translation>終端機未格式化磁碟 D:；其檔案已送回。</translation>
    </message>
    <message id="text.defrag.restoreincomplete">
        <source>Disk D: is defragmented, but not every file went back to it.</source>
        <translation>磁碟 D: 已完成重組，但並非所有檔案都已送回。</translation>
    </message>
    <message id="text.menu.recent">
        <source>Recent &amp;Projects</source>
        <translation>最近的專案(&amp;P)</translation>
    </message>
    <message id="text.project.program">
        <source>Program:</source>
        <translation>程式:</translation>
    </message>
    <message id="text.project.font">
        <source>Font:</source>
        <translation>字型:</translation>
    </message>
    <message id="text.project.lookup">
        <source>Lookup File:</source>
        <translation>查詢檔案:</translation>
    </message>
    <message id="text.project.data">
        <source>Data File:</source>
        <translation>資料檔案:</translation>
    </message>
    <message id="text.cancel.partial">
        <source>Cancelled: the terminal may keep part of %1; delete it there.</source>
        <translation>已取消：終端機上可能留有 %1 的一部分，請在終端機上刪除它。</translation>
    </message>
    <message id="text.defrag.cancelled">
        <source>Defragmenting disk D: was cancelled before the format: its files are as they were.</source>
        <translation>磁碟 D: 的重組在格式化前已取消：其檔案保持原樣。</translation>
    </message>
    <message id="text.log.copy">
        <source>&amp;Copy</source>
        <translation>複製(&amp;C)</translation>
    </message>
    <message id="text.log.selectall">
        <source>Select &amp;All</source>
        <translation>全選(&amp;A)</translation>
    </message>
    <message id="text.log.clear">
        <source>C&amp;lear</source>
        <translation>清除(&amp;L)</translation>
    </message>
    <message id="text.log.saveas">
        <source>&amp;Save As...</source>
        <translation>另存新檔(&amp;S)...</translation>
    </message>
    <message id="text.log.savetitle">
        <source>Save the message log</source>
        <translation>儲存訊息記錄</translation>
    </message>
    <message id="text.log.filter">
        <source>Text files (*.txt);;All files (*)</source>
        <translation>文字檔 (*.txt);;所有檔案 (*)</translation>
    </message>
    <message id="text.log.savefailed">
        <source>The message log could not be written to %1: %2</source>
        <translation>無法將訊息記錄寫入 %1：%2</translation>
    </message>
    <message id="dlg.138.1000">
        <source>Project :</source>
        <translation>專案：</translation>
    </message>
    <message id="dlg.138.1022">
        <source>Add</source>
        <translation>新增</translation>
    </message>
    <message id="dlg.138.1024">
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message id="dlg.138.57664">
        <source>About</source>
        <translation>關於</translation>
    </message>
    <message id="dlg.138.1001">
        <source>Status</source>
        <translation>狀態</translation>
    </message>
    <message id="dlg.138.1002">
        <source>Send</source>
        <translation>傳送</translation>
    </message>
    <message id="dlg.138.1003">
        <source>Receive</source>
        <translation>接收</translation>
    </message>
    <message id="dlg.138.1004">
        <source>Setup</source>
        <translation>設定</translation>
    </message>
    <message id="dlg.137.caption">
        <source>Terminal Status</source>
        <translation>終端機狀態</translation>
    </message>
    <message id="dlg.137.terminal">
        <source>Terminal</source>
        <translation>終端機</translation>
    </message>
    <message id="dlg.137.firmware">
        <source>Firmware Ver.:</source>
        <translation>韌體版本:</translation>
    </message>
    <message id="dlg.137.1025">
        <source>Ver.</source>
        <translation>版本</translation>
    </message>
    <message id="dlg.137.discC">
        <source>Disc C:</source>
        <translation>磁碟 C:</translation>
    </message>
    <message id="dlg.137.discD">
        <source>Disc D:</source>
        <translation>磁碟 D:</translation>
    </message>
    <message id="dlg.137.total">
        <source>Total Space:</source>
        <translation>總空間:</translation>
    </message>
    <message id="dlg.137.used">
        <source>Used Space:</source>
        <translation>已用空間:</translation>
    </message>
    <message id="dlg.137.free">
        <source>Free Space:</source>
        <translation>可用空間:</translation>
    </message>
    <message id="dlg.137.bytes">
        <source>bytes</source>
        <translation>位元組</translation>
    </message>
    <message id="dlg.137.1">
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message id="dlg.152.caption">
        <source>Data Recceive</source>
        <translation>資料接收</translation>
    </message>
    <message id="dlg.152.file">
        <source>File:</source>
        <translation>檔案:</translation>
    </message>
    <message id="dlg.152.filemode">
        <source>File mode:</source>
        <translation>檔案模式:</translation>
    </message>
    <message id="dlg.152.append">
        <source>Append</source>
        <translation>附加</translation>
    </message>
    <message id="dlg.152.overwrite">
        <source>New/Overwrite</source>
        <translation>新增/覆寫</translation>
    </message>
    <message id="dlg.152.path">
        <source>Path :</source>
        <translation>路徑 :</translation>
    </message>
    <message id="dlg.152.1062">
        <source>...</source>
        <translation>...</translation>
    </message>
    <message id="dlg.152.1043">
        <source>Add &lt;Carriage-Return&gt; character</source>
        <translation>加入 &lt;Carriage-Return&gt; 字元</translation>
    </message>
    <message id="dlg.152.1049">
        <source>Add &lt;Line-feed&gt; character</source>
        <translation>加入 &lt;Line-feed&gt; 字元</translation>
    </message>
    <message id="dlg.152.1042">
        <source>After receive file Delete it in Terminal</source>
        <translation>接收後刪除終端機中的檔案</translation>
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
