<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl" sourcelanguage="en">
<context>
    <name></name>
    <message id="100">
        <source>OLE initialization failed.  Make sure that the OLE libraries are the correct version.</source>
        <translation>Inicjalizacja OLE nie powiodła się. Upewnij się, że biblioteki OLE są we właściwej wersji.</translation>
    </message>
    <message id="128">
        <source>Quendrel</source>
        <translation>Quendrel</translation>
    </message>
    <message id="32770">
        <source>Receive data file from Terminal
Receive</source>
        <translation>Odbierz plik danych z terminala
Odbierz</translation>
    </message>
    <message id="32771">
        <source>Change to Project Mode</source>
        <translation>Przełącz na tryb projektu</translation>
    </message>
    <message id="32772">
        <source>Change to Remote Mode</source>
        <translation>Przełącz na tryb zdalny</translation>
    </message>
    <message id="32773">
        <source>Display program Information,version and copyright</source>
        <translation>Wyświetl informacje o programie, wersję i prawa autorskie</translation>
    </message>
    <message id="32774">
        <source>Download Firmware</source>
        <translation>Pobierz oprogramowanie sprzętowe</translation>
    </message>
    <message id="32775">
        <source>Help Topics</source>
        <translation>Tematy pomocy</translation>
    </message>
    <message id="32776">
        <source>Add a new project
Add</source>
        <translation>Dodaj nowy projekt
Dodaj</translation>
    </message>
    <message id="32780">
        <source>Download the Language Resource file for the main menu</source>
        <translation>Pobierz plik zasobów językowych menu głównego</translation>
    </message>
    <message id="32781">
        <source>Firmware download
Upgrate new Firmware</source>
        <translation>Pobieranie oprogramowania sprzętowego
Aktualizuj oprogramowanie sprzętowe</translation>
    </message>
    <message id="32783">
        <source>Cut the selected file and move it.</source>
        <translation>Wytnij zaznaczony plik i przenieś go.</translation>
    </message>
    <message id="32784">
        <source>Start/Stop to Daemon status</source>
        <translation>Uruchom/zatrzymaj demona</translation>
    </message>
    <message id="32785">
        <source>Setup daemon setting</source>
        <translation>Ustawienia demona</translation>
    </message>
    <message id="32786">
        <source>Comport setting</source>
        <translation>Ustawienia portu COM</translation>
    </message>
    <message id="32787">
        <source>Copy the selected file.</source>
        <translation>Kopiuj zaznaczony plik.</translation>
    </message>
    <message id="32788">
        <source>Insert the copy/cut file.</source>
        <translation>Wstaw skopiowany/wycięty plik.</translation>
    </message>
    <message id="32789">
        <source>Delecte the selected file.</source>
        <translation>Usuń zaznaczony plik.</translation>
    </message>
    <message id="32790">
        <source>Format Disc</source>
        <translation>Formatuj dysk</translation>
    </message>
    <message id="32791">
        <source>This option will defragment files on Disk D</source>
        <translation>Ta opcja defragmentuje pliki na dysku D</translation>
    </message>
    <message id="32792">
        <source>Format Disc C:</source>
        <translation>Formatuj dysk C:</translation>
    </message>
    <message id="32793">
        <source>Format Disc D:</source>
        <translation>Formatuj dysk D:</translation>
    </message>
    <message id="32796">
        <source>Cradle Version</source>
        <translation>Wersja stacji dokującej</translation>
    </message>
    <message id="32797">
        <source>Upgrade Cradle Firmware</source>
        <translation>Aktualizuj oprogramowanie stacji dokującej</translation>
    </message>
    <message id="32815">
        <source>Use USB port</source>
        <translation>Użyj portu USB</translation>
    </message>
    <message id="32816">
        <source>Use Serial port</source>
        <translation>Użyj portu szeregowego</translation>
    </message>
    <message id="32818">
        <source>Add character &lt;Carriage-Return&gt; when receive data</source>
        <translation>Dodawaj znak &lt;Carriage-Return&gt; podczas odbioru danych</translation>
    </message>
    <message id="32819">
        <source>Add character &lt;Line-Feed&gt; when receive data</source>
        <translation>Dodawaj znak &lt;Line-Feed&gt; podczas odbioru danych</translation>
    </message>
    <message id="32820">
        <source>Display the properties of the selected items.</source>
        <translation>Wyświetl właściwości zaznaczonych elementów.</translation>
    </message>
    <message id="32826">
        <source>Detete the File After Receive file</source>
        <translation>Usuń plik po jego odebraniu</translation>
    </message>
    <message id="57344">
        <source>Quendrel</source>
        <translation>Quendrel</translation>
    </message>
    <message id="57345">
        <source>Ready</source>
        <translation>Gotowy</translation>
    </message>
    <message id="57601">
        <source>Add an existing project to transmiss.</source>
        <translation>Dodaj istniejący projekt do wysłania.</translation>
    </message>
    <message id="57664">
        <source>Display program information, version number and copyright
About</source>
        <translation>Wyświetl informacje o programie, numer wersji i prawa autorskie
O programie</translation>
    </message>
    <message id="57665">
        <source>Quit the application</source>
        <translation>Zakończ aplikację</translation>
    </message>
    <message id="61220">
        <source>File upload fail.</source>
        <translation>Wysyłanie pliku nie powiodło się.</translation>
    </message>
    <message id="61221">
        <source>Connect fail. Please check the communication port is connect.</source>
        <translation>Błąd połączenia. Sprawdź, czy port komunikacyjny jest podłączony.</translation>
    </message>
    <message id="61222">
        <source>File Name is too long.&#13;
 File name must less than 8 characters</source>
        <translation>Nazwa pliku jest za długa.&#13;
 Nazwa pliku musi mieć mniej niż 8 znaków</translation>
    </message>
    <message id="61223">
        <source>File of Flash writer is not exist.</source>
        <translation>Plik programu zapisującego pamięć flash nie istnieje.</translation>
    </message>
    <message id="61224">
        <source>Quendrel can only send 10 Project at once.</source>
        <translation>Quendrel może wysłać naraz najwyżej 10 projektów.</translation>
    </message>
    <message id="61225">
        <source>Select a Project to Remove.</source>
        <translation>Wybierz projekt do usunięcia.</translation>
    </message>
    <message id="61227">
        <source>Project:</source>
        <translation>Projekt:</translation>
    </message>
    <message id="61228">
        <source>Status</source>
        <translation>Stan</translation>
    </message>
    <message id="61229">
        <source>Send</source>
        <translation>Wyślij</translation>
    </message>
    <message id="61230">
        <source>Receive</source>
        <translation>Odbierz</translation>
    </message>
    <message id="61231">
        <source>Setup</source>
        <translation>Ustawienia</translation>
    </message>
    <message id="61232">
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message id="61233">
        <source>Remove</source>
        <translation>Usuń</translation>
    </message>
    <message id="61234">
        <source>About</source>
        <translation>O programie</translation>
    </message>
    <message id="61235">
        <source>Copy %s OK</source>
        <translation>Skopiowano %s</translation>
    </message>
    <message id="61236">
        <source>Copy %s Fail!!</source>
        <translation>Kopiowanie %s nie powiodło się!!</translation>
    </message>
    <message id="61237">
        <source>Delete %s OK!!</source>
        <translation>Usunięto %s!!</translation>
    </message>
    <message id="61238">
        <source>Delete %s Fail!!</source>
        <translation>Usuwanie %s nie powiodło się!!</translation>
    </message>
    <message id="61239">
        <source>Move %s OK!!</source>
        <translation>Przeniesiono %s!!</translation>
    </message>
    <message id="61240">
        <source>Move %s Fail!!</source>
        <translation>Przenoszenie %s nie powiodło się!!</translation>
    </message>
    <message id="61241">
        <source>Passing %s ......</source>
        <translation>Przesyłanie %s ......</translation>
    </message>
    <message id="61242">
        <source>End Pass</source>
        <translation>Koniec przesyłania</translation>
    </message>
    <message id="61243">
        <source>Connnet Fail...</source>
        <translation>Błąd połączenia...</translation>
    </message>
    <message id="61244">
        <source>Format Complete</source>
        <translation>Formatowanie zakończone</translation>
    </message>
    <message id="61245">
        <source>Format Fail!</source>
        <translation>Formatowanie nie powiodło się!</translation>
    </message>
    <message id="61246">
        <source>You must FORMAT Disk C before FORMAT Disk D</source>
        <translation>Przed sformatowaniem dysku D należy sformatować dysk C</translation>
    </message>
    <message id="61247">
        <source>All Files in Disk will be DELETE!!&#13;
Are you sure to Format Disk!!</source>
        <translation>Wszystkie pliki na dysku zostaną USUNIĘTE!!&#13;
Czy na pewno sformatować dysk!!</translation>
    </message>
    <message id="61248">
        <source>The same project have be add.</source>
        <translation>Ten projekt został już dodany.</translation>
    </message>
    <message id="61250">
        <source>No project to send.</source>
        <translation>Brak projektów do wysłania.</translation>
    </message>
    <message id="61251">
        <source>Transmit False.</source>
        <translation>Przesyłanie nie powiodło się.</translation>
    </message>
    <message id="61252">
        <source>Data File upload complete.</source>
        <translation>Wysyłanie pliku danych zakończone.</translation>
    </message>
    <message id="61253">
        <source>File Download complete.</source>
        <translation>Pobieranie plików zakończone.</translation>
    </message>
    <message id="61254">
        <source>Update New Firmware will destroy Disk C &amp; D. &#13;
Are you sure to upgrade firmware.</source>
        <translation>Aktualizacja oprogramowania sprzętowego zniszczy dyski C i D. &#13;
Czy na pewno zaktualizować oprogramowanie sprzętowe?</translation>
    </message>
    <message id="61255">
        <source>Press &quot;OK&quot; to Update Firmware.&#13;
Watch out your Terminal LCD.&#13;
Terminal will shut down while update Complete.</source>
        <translation>Naciśnij &quot;OK&quot;, aby zaktualizować oprogramowanie sprzętowe.&#13;
Obserwuj wyświetlacz LCD terminala.&#13;
Po zakończeniu aktualizacji terminal się wyłączy.</translation>
    </message>
    <message id="61256">
        <source>Firmware Update Complete.</source>
        <translation>Aktualizacja oprogramowania sprzętowego zakończona.</translation>
    </message>
    <message id="61257">
        <source>Firmware Update not Complete .</source>
        <translation>Aktualizacja oprogramowania sprzętowego nie została ukończona.</translation>
    </message>
    <message id="61258">
        <source>File has already exist&#13;
Do you want to overwrite!</source>
        <translation>Plik już istnieje&#13;
Czy chcesz go zastąpić?</translation>
    </message>
    <message id="61259">
        <source>Cann't get any Information.&#13;
Check the connect status.</source>
        <translation>Nie można uzyskać żadnych informacji.&#13;
Sprawdź stan połączenia.</translation>
    </message>
    <message id="61260">
        <source>Local Disc</source>
        <translation>Dysk lokalny</translation>
    </message>
    <message id="61261">
        <source>File Folder</source>
        <translation>Folder plików</translation>
    </message>
    <message id="61262">
        <source>File</source>
        <translation>Plik</translation>
    </message>
    <message id="61263">
        <source>Used Space</source>
        <translation>Zajęte miejsce</translation>
    </message>
    <message id="61264">
        <source>Free Space</source>
        <translation>Wolne miejsce</translation>
    </message>
    <message id="61265">
        <source>Capacity</source>
        <translation>Pojemność</translation>
    </message>
    <message id="61266">
        <source>UnFormat</source>
        <translation>Niesformatowany</translation>
    </message>
    <message id="61267">
        <source>%d/%02d/%02d ,%02d:%02d:%02d</source>
        <translation>%d/%02d/%02d ,%02d:%02d:%02d</translation>
    </message>
    <message id="61268">
        <source>Disc C: is unformat,Please format Disc C: first.</source>
        <translation>Dysk C: nie jest sformatowany. Najpierw sformatuj dysk C:.</translation>
    </message>
    <message id="61269">
        <source>Disc D: is unformat,Please format Disc D: first.</source>
        <translation>Dysk D: nie jest sformatowany. Najpierw sformatuj dysk D:.</translation>
    </message>
    <message id="61270">
        <source>Disc C: is full,Please delete some file.</source>
        <translation>Dysk C: jest pełny. Usuń niektóre pliki.</translation>
    </message>
    <message id="61271">
        <source>Disc D: is full,Please delete some file.</source>
        <translation>Dysk D: jest pełny. Usuń niektóre pliki.</translation>
    </message>
    <message id="61272">
        <source>%s have already exist.Are you want to overwrite it?</source>
        <translation>%s już istnieje. Czy chcesz go zastąpić?</translation>
    </message>
    <message id="61273">
        <source>UpLoad....</source>
        <translation>Wysyłanie....</translation>
    </message>
    <message id="61274">
        <source>Download....</source>
        <translation>Pobieranie....</translation>
    </message>
    <message id="61275">
        <source>No Data File to Receive.</source>
        <translation>Brak plików danych do odebrania.</translation>
    </message>
    <message id="61276">
        <source>Not Connect</source>
        <translation>Brak połączenia</translation>
    </message>
    <message id="61277">
        <source>Please Format Disc C: first.</source>
        <translation>Najpierw sformatuj dysk C:.</translation>
    </message>
    <message id="61278">
        <source>Firmware does not support this function, update new version firmware</source>
        <translation>Oprogramowanie sprzętowe nie obsługuje tej funkcji. Zaktualizuj je do nowej wersji</translation>
    </message>
    <message id="61279">
        <source>Format....</source>
        <translation>Formatowanie....</translation>
    </message>
    <message id="61280">
        <source>File Defra.....</source>
        <translation>Defragmentacja plików.....</translation>
    </message>
    <message id="61281">
        <source>Disc D must be defraged, execute File Defra function</source>
        <translation>Dysk D wymaga defragmentacji. Uruchom funkcję defragmentacji plików</translation>
    </message>
    <message id="61282">
        <source>Some file is in used, please stop the running program</source>
        <translation>Niektóre pliki są w użyciu. Zatrzymaj uruchomiony program</translation>
    </message>
    <message id="61283">
        <source>Firmware is old version.&#13;
File maybe cann't work correctly, would you still download???</source>
        <translation>Oprogramowanie sprzętowe jest w starej wersji.&#13;
Plik może nie działać poprawnie. Czy mimo to pobrać???</translation>
    </message>
    <message id="61284">
        <source>This folder is not exist, please input correct direction.</source>
        <translation>Ten folder nie istnieje. Podaj poprawną ścieżkę.</translation>
    </message>
    <message id="61286">
        <source>Daemon Start</source>
        <translation>Uruchom demona</translation>
    </message>
    <message id="61287">
        <source>Daemon Stop</source>
        <translation>Zatrzymaj demona</translation>
    </message>
    <message id="61288">
        <source>At the clock %s,upload file: %s complete.</source>
        <translation>O godzinie %s wysyłanie pliku: %s zakończone.</translation>
    </message>
    <message id="61289">
        <source>At the clock %s,upload file:%s fail.</source>
        <translation>O godzinie %s wysyłanie pliku: %s nie powiodło się.</translation>
    </message>
    <message id="61290">
        <source>No device,Please make sure the USB device is ready ,and check the switch1 on and plus the USB cable and power.</source>
        <translation>Brak urządzenia. Upewnij się, że urządzenie USB jest gotowe, przełącznik switch1 jest włączony, a kabel USB i zasilanie są podłączone.</translation>
    </message>
    <message id="61291">
        <source>File not in DFU format!</source>
        <translation>Plik nie jest w formacie DFU!</translation>
    </message>
    <message id="61292">
        <source>Are you want to upgrade Cradle firmware?</source>
        <translation>Czy chcesz zaktualizować oprogramowanie stacji dokującej?</translation>
    </message>
    <message id="61293">
        <source>Please open file first.</source>
        <translation>Najpierw otwórz plik.</translation>
    </message>
    <message id="61294">
        <source>Upgrade complete. Please reset the cradle.</source>
        <translation>Aktualizacja zakończona. Zresetuj stację dokującą.</translation>
    </message>
    <message id="61295">
        <source>Upgrade fail. Please try again.</source>
        <translation>Aktualizacja nie powiodła się. Spróbuj ponownie.</translation>
    </message>
    <message id="61296">
        <source>Ternimal don't connect to Cradle.</source>
        <translation>Terminal nie jest podłączony do stacji dokującej.</translation>
    </message>
    <message id="menu.131.popup.0">
        <source>File</source>
        <translation>Plik</translation>
    </message>
    <message id="menu.131.popup.1">
        <source>View</source>
        <translation>Widok</translation>
    </message>
    <message id="menu.131.popup.2">
        <source>Setup</source>
        <translation>Ustawienia</translation>
    </message>
    <message id="menu.131.popup.3">
        <source>Select Connect Port</source>
        <translation>Wybierz port połączenia</translation>
    </message>
    <message id="menu.131.popup.4">
        <source>Receive Setup</source>
        <translation>Ustawienia odbioru</translation>
    </message>
    <message id="menu.131.popup.5">
        <source>Daemon Setup</source>
        <translation>Ustawienia demona</translation>
    </message>
    <message id="menu.131.popup.6">
        <source>Tool</source>
        <translation>Narzędzia</translation>
    </message>
    <message id="menu.131.popup.7">
        <source>Help</source>
        <translation>Pomoc</translation>
    </message>
    <message id="menu.131.57601">
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message id="menu.131.32770">
        <source>Receive</source>
        <translation>Odbierz</translation>
    </message>
    <message id="menu.131.57665">
        <source>E&amp;xit</source>
        <translation>&amp;Zakończ</translation>
    </message>
    <message id="menu.131.32771">
        <source>Project Mode</source>
        <translation>Tryb projektu</translation>
    </message>
    <message id="menu.131.32772">
        <source>Remote Mode</source>
        <translation>Tryb zdalny</translation>
    </message>
    <message id="menu.131.32815">
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message id="menu.131.32816">
        <source>Serial port</source>
        <translation>Port szeregowy</translation>
    </message>
    <message id="menu.131.32786">
        <source>Setting</source>
        <translation>Konfiguracja portu</translation>
    </message>
    <message id="menu.131.32818">
        <source>Add &lt;Carriage-Return&gt;</source>
        <translation>Dodawaj &lt;Carriage-Return&gt;</translation>
    </message>
    <message id="menu.131.32819">
        <source>Add &lt;Line-Feed&gt;</source>
        <translation>Dodawaj &lt;Line-Feed&gt;</translation>
    </message>
    <message id="menu.131.32826">
        <source>Delete File</source>
        <translation>Usuwaj plik</translation>
    </message>
    <message id="menu.131.32784">
        <source>Daemon start</source>
        <translation>Uruchom demona</translation>
    </message>
    <message id="menu.131.32785">
        <source>Setup</source>
        <translation>Ustawienia</translation>
    </message>
    <message id="menu.131.32792">
        <source>Format  C:</source>
        <translation>Formatuj  C:</translation>
    </message>
    <message id="menu.131.32793">
        <source>Format  D:</source>
        <translation>Formatuj  D:</translation>
    </message>
    <message id="menu.131.32774">
        <source>F/W Update</source>
        <translation>Aktualizacja oprogramowania</translation>
    </message>
    <message id="menu.131.32797">
        <source>Upgrade Cradle F/W</source>
        <translation>Aktualizacja oprogramowania stacji</translation>
    </message>
    <message id="menu.131.32791">
        <source>Defrag Disk D</source>
        <translation>Defragmentuj dysk D</translation>
    </message>
    <message id="menu.131.32780">
        <source>Language Support</source>
        <translation>Obsługa języków</translation>
    </message>
    <message id="menu.131.32775">
        <source>Help Topics</source>
        <translation>Tematy pomocy</translation>
    </message>
    <message id="menu.131.32773">
        <source>About</source>
        <translation>O programie</translation>
    </message>
    <message id="menu.131.32796">
        <source>Cradle Version</source>
        <translation>Wersja stacji dokującej</translation>
    </message>
    <message id="menu.132.popup.0">
        <source>File</source>
        <translation>Plik</translation>
    </message>
    <message id="menu.132.popup.1">
        <source>View</source>
        <translation>Widok</translation>
    </message>
    <message id="menu.132.popup.2">
        <source>Setup</source>
        <translation>Ustawienia</translation>
    </message>
    <message id="menu.132.popup.3">
        <source>Select Connect Port</source>
        <translation>Wybierz port połączenia</translation>
    </message>
    <message id="menu.132.popup.4">
        <source>Receive Setup</source>
        <translation>Ustawienia odbioru</translation>
    </message>
    <message id="menu.132.popup.5">
        <source>Daemon Setup</source>
        <translation>Ustawienia demona</translation>
    </message>
    <message id="menu.132.popup.6">
        <source>Tool</source>
        <translation>Narzędzia</translation>
    </message>
    <message id="menu.132.popup.7">
        <source>Help</source>
        <translation>Pomoc</translation>
    </message>
    <message id="menu.132.32770">
        <source>Receive</source>
        <translation>Odbierz</translation>
    </message>
    <message id="menu.132.57665">
        <source>E&amp;xit</source>
        <translation>&amp;Zakończ</translation>
    </message>
    <message id="menu.132.32771">
        <source>Project Mode</source>
        <translation>Tryb projektu</translation>
    </message>
    <message id="menu.132.32772">
        <source>Remote Mode</source>
        <translation>Tryb zdalny</translation>
    </message>
    <message id="menu.132.32815">
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message id="menu.132.32816">
        <source>Serial port</source>
        <translation>Port szeregowy</translation>
    </message>
    <message id="menu.132.32786">
        <source>Setting</source>
        <translation>Konfiguracja portu</translation>
    </message>
    <message id="menu.132.32818">
        <source>Add &lt;Carriage-Return&gt;</source>
        <translation>Dodawaj &lt;Carriage-Return&gt;</translation>
    </message>
    <message id="menu.132.32819">
        <source>Add &lt;Line-Feed&gt;</source>
        <translation>Dodawaj &lt;Line-Feed&gt;</translation>
    </message>
    <message id="menu.132.32826">
        <source>Delete File</source>
        <translation>Usuwaj plik</translation>
    </message>
    <message id="menu.132.32784">
        <source>Daemon start</source>
        <translation>Uruchom demona</translation>
    </message>
    <message id="menu.132.32785">
        <source>Setup</source>
        <translation>Ustawienia</translation>
    </message>
    <message id="menu.132.32792">
        <source>Format  C:</source>
        <translation>Formatuj  C:</translation>
    </message>
    <message id="menu.132.32793">
        <source>Format  D:</source>
        <translation>Formatuj  D:</translation>
    </message>
    <message id="menu.132.32774">
        <source>F/W Update</source>
        <translation>Aktualizacja oprogramowania</translation>
    </message>
    <message id="menu.132.32797">
        <source>Upgrade Cradle F/W</source>
        <translation>Aktualizacja oprogramowania stacji</translation>
    </message>
    <message id="menu.132.32791">
        <source>Defrag Disk D</source>
        <translation>Defragmentuj dysk D</translation>
    </message>
    <message id="menu.132.32780">
        <source>Language Support</source>
        <translation>Obsługa języków</translation>
    </message>
    <message id="menu.132.32775">
        <source>Help</source>
        <translation>Pomoc</translation>
    </message>
    <message id="menu.132.32773">
        <source>About</source>
        <translation>O programie</translation>
    </message>
    <message id="menu.132.32796">
        <source>Cradle Version</source>
        <translation>Wersja stacji dokującej</translation>
    </message>
    <message id="menu.145.32794">
        <source>Show</source>
        <translation>Pokaż</translation>
    </message>
    <message id="menu.145.32795">
        <source>Exit</source>
        <translation>Zakończ</translation>
    </message>
    <message id="dlg.401.caption">
        <source>COM Port Setting</source>
        <translation>Ustawienia portu COM</translation>
    </message>
    <message id="dlg.401.static">
        <source>Options</source>
        <translation>Opcje</translation>
    </message>
    <message id="dlg.401.417">
        <source>Por&amp;t:</source>
        <translation>Por&amp;t:</translation>
    </message>
    <message id="dlg.401.418">
        <source>&amp;Baud Rate:</source>
        <translation>&amp;Szybkość transmisji:</translation>
    </message>
    <message id="dlg.401.419">
        <source>&amp;Data Bits:</source>
        <translation>Bity &amp;danych:</translation>
    </message>
    <message id="dlg.401.420">
        <source>&amp;Parity:</source>
        <translation>&amp;Parzystość:</translation>
    </message>
    <message id="dlg.401.421">
        <source>&amp;Stop Bits:</source>
        <translation>Bity st&amp;opu:</translation>
    </message>
    <message id="dlg.401.1">
        <source>Connect</source>
        <translation>Połącz</translation>
    </message>
    <message id="dlg.401.2">
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message id="dlg.160.caption">
        <source>USB Select</source>
        <translation>Wybór USB</translation>
    </message>
    <message id="dlg.160.static">
        <source>USB Select</source>
        <translation>Wybór USB</translation>
    </message>
    <message id="dlg.160.1">
        <source>Connect</source>
        <translation>Połącz</translation>
    </message>
    <message id="dlg.160.2">
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message id="menu.159.32783">
        <source>Cut</source>
        <translation>Wytnij</translation>
    </message>
    <message id="menu.159.32787">
        <source>Copy</source>
        <translation>Kopiuj</translation>
    </message>
    <message id="menu.159.32789">
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message id="menu.159.32788">
        <source>Paste</source>
        <translation>Wklej</translation>
    </message>
    <message id="menu.159.32790">
        <source>Format</source>
        <translation>Formatuj</translation>
    </message>
    <message id="menu.159.32820">
        <source>Properties</source>
        <translation>Właściwości</translation>
    </message>
    <message id="dlg.161.caption">
        <source>Properties</source>
        <translation>Właściwości</translation>
    </message>
    <message id="dlg.161.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="dlg.161.1037">
        <source>Name:</source>
        <translation>Nazwa:</translation>
    </message>
    <message id="dlg.161.1038">
        <source>Type:</source>
        <translation>Typ:</translation>
    </message>
    <message id="dlg.161.1039">
        <source>Location:</source>
        <translation>Położenie:</translation>
    </message>
    <message id="dlg.161.1040">
        <source>Size:</source>
        <translation>Rozmiar:</translation>
    </message>
    <message id="dlg.161.1041">
        <source>Date:</source>
        <translation>Data:</translation>
    </message>
    <message id="dlg.144.1060">
        <source>Path:</source>
        <translation>Ścieżka:</translation>
    </message>
    <message id="dlg.144.1059">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="dlg.401.420.0">
        <source>None</source>
        <translation>Brak</translation>
    </message>
    <message id="dlg.401.420.1">
        <source>Odd</source>
        <translation>Nieparzysta</translation>
    </message>
    <message id="dlg.401.420.2">
        <source>Even</source>
        <translation>Parzysta</translation>
    </message>
    <message id="dlg.140.caption">
        <source>Daemon Setup</source>
        <translation>Ustawienia demona</translation>
    </message>
    <message id="dlg.140.static">
        <source>Terminal File</source>
        <translation>Plik terminala</translation>
    </message>
    <message id="dlg.140.static.2">
        <source>Save Path</source>
        <translation>Ścieżka zapisu</translation>
    </message>
    <message id="dlg.140.1058">
        <source>....</source>
        <translation>....</translation>
    </message>
    <message id="dlg.140.1027">
        <source>File 1</source>
        <translation>Plik 1</translation>
    </message>
    <message id="dlg.140.1029">
        <source>File 2</source>
        <translation>Plik 2</translation>
    </message>
    <message id="dlg.140.1031">
        <source>File 3</source>
        <translation>Plik 3</translation>
    </message>
    <message id="dlg.140.1033">
        <source>File 4</source>
        <translation>Plik 4</translation>
    </message>
    <message id="dlg.140.1035">
        <source>File 5</source>
        <translation>Plik 5</translation>
    </message>
    <message id="dlg.140.1037">
        <source>File 6</source>
        <translation>Plik 6</translation>
    </message>
    <message id="dlg.140.1039">
        <source>File 7</source>
        <translation>Plik 7</translation>
    </message>
    <message id="dlg.140.1041">
        <source>File 8</source>
        <translation>Plik 8</translation>
    </message>
    <message id="dlg.140.1043">
        <source>File 9</source>
        <translation>Plik 9</translation>
    </message>
    <message id="dlg.140.1045">
        <source>File 10</source>
        <translation>Plik 10</translation>
    </message>
    <message id="dlg.140.static.3">
        <source>Daemon Time</source>
        <translation>Czas demona</translation>
    </message>
    <message id="dlg.140.1047">
        <source>Detecting</source>
        <translation>Wykrywanie</translation>
    </message>
    <message id="dlg.140.1049.0">
        <source>10 sec.</source>
        <translation>10 s</translation>
    </message>
    <message id="dlg.140.1049.1">
        <source>20 sec.</source>
        <translation>20 s</translation>
    </message>
    <message id="dlg.140.1049.2">
        <source>30 sec.</source>
        <translation>30 s</translation>
    </message>
    <message id="dlg.140.1049.3">
        <source>1 min.</source>
        <translation>1 min</translation>
    </message>
    <message id="dlg.140.1049.4">
        <source>2 min.</source>
        <translation>2 min</translation>
    </message>
    <message id="dlg.140.1049.5">
        <source>3 min.</source>
        <translation>3 min</translation>
    </message>
    <message id="dlg.140.static.4">
        <source>per interval time</source>
        <translation>co podany czas</translation>
    </message>
    <message id="dlg.140.1048">
        <source>When</source>
        <translation>O godzinie</translation>
    </message>
    <message id="dlg.140.1050">
        <source>First</source>
        <translation>Pierwsza</translation>
    </message>
    <message id="dlg.140.1052">
        <source>Second</source>
        <translation>Druga</translation>
    </message>
    <message id="dlg.140.1054">
        <source>Third</source>
        <translation>Trzecia</translation>
    </message>
    <message id="dlg.140.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="dlg.140.2">
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message id="dlg.403.caption">
        <source>Upgrade Cradle Firmware</source>
        <translation>Aktualizacja oprogramowania stacji dokującej</translation>
    </message>
    <message id="dlg.403.static">
        <source>DFU       :</source>
        <translation>DFU       :</translation>
    </message>
    <message id="dlg.403.static.2">
        <source>Filename:</source>
        <translation>Nazwa pliku:</translation>
    </message>
    <message id="dlg.403.1072">
        <source>Browse</source>
        <translation>Przeglądaj</translation>
    </message>
    <message id="dlg.403.1074">
        <source>Upgrade</source>
        <translation>Aktualizuj</translation>
    </message>
    <message id="dlg.403.1075">
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message id="text.port.simulator">
        <source>Simulated terminal</source>
        <translation>Terminal symulowany</translation>
    </message>
    <message id="text.toolbar">
        <source>Toolbar</source>
        <translation>Pasek narzędzi</translation>
    </message>
    <message id="text.notray">
        <source>The desktop has no notification area: the window is minimized while the daemon runs.</source>
        <translation>Pulpit nie ma obszaru powiadomień: okno jest zminimalizowane, gdy działa demon.</translation>
    </message>
    <message id="text.hint.nousb">
        <source>No USB-serial device is present: connect the cradle's USB cable, or choose Setup &gt; Select Connect Port &gt; Serial port.</source>
        <translation>Brak urządzenia USB-serial: podłącz kabel USB podstawki albo wybierz Ustawienia &gt; Wybierz port połączenia &gt; Port szeregowy.</translation>
    </message>
    <message id="text.hint.dialout">
        <source>This user may not open the port: add the user to the group dialout (sudo adduser $USER dialout) and log in again.</source>
        <translation>Ten użytkownik nie może otworzyć portu: dodaj go do grupy dialout (sudo adduser $USER dialout) i zaloguj się ponownie.</translation>
    </message>
    <message id="text.pane.log">
        <source>Message log</source>
        <translation>Dziennik komunikatów</translation>
    </message>
    <message id="text.daemon.nofile">
        <source>At the clock %1,the daemon had no file to fetch: choose its files in Setup &gt; Daemon Setup &gt; Setup.</source>
        <translation>O godzinie %1 demon nie miał pliku do pobrania: wybierz pliki w Ustawienia &gt; Ustawienia demona &gt; Ustawienia.</translation>
    </message>
    <message id="text.defrag.done">
        <source>Disk D: is defragmented.</source>
        <translation>Dysk D: jest zdefragmentowany.</translation>
    </message>
    <message id="text.defrag.unformatted">
        <source>Disk D: is not formatted: nothing to defragment.</source>
        <translation>Dysk D: nie jest sformatowany: nie ma czego defragmentować.</translation>
    </message>
    <message id="text.defrag.backupfailed">
        <source>Defragmenting disk D: stopped before the format: its files are as they were.</source>
        <translation>Defragmentacja dysku D: zatrzymała się przed formatowaniem: jego pliki pozostały bez zmian.</translation>
    </message>
    <message id="text.defrag.formatfailed">
        <source>The terminal did not format disk D:; its files were sent back.</source>
        <translation>Terminal nie sformatował dysku D:; jego pliki zostały odesłane z powrotem.</translation>
    </message>
    <message id="text.defrag.restoreincomplete">
        <source>Disk D: is defragmented, but not every file went back to it.</source>
        <translation>Dysk D: jest zdefragmentowany, ale nie wszystkie pliki na niego wróciły.</translation>
    </message>
    <message id="text.menu.recent">
        <source>Recent &amp;Projects</source>
        <translation>Ostatnie &amp;projekty</translation>
    </message>
    <message id="text.project.program">
        <source>Program:</source>
        <translation>Program:</translation>
    </message>
    <message id="text.project.font">
        <source>Font:</source>
        <translation>Czcionka:</translation>
    </message>
    <message id="text.project.lookup">
        <source>Lookup File:</source>
        <translation>Plik wyszukiwania:</translation>
    </message>
    <message id="text.project.data">
        <source>Data File:</source>
        <translation>Plik danych:</translation>
    </message>
    <message id="text.cancel.partial">
        <source>Cancelled: the terminal may keep part of %1; delete it there.</source>
        <translation>Anulowano: terminal może zachować część pliku %1; usuń go tam.</translation>
    </message>
    <message id="text.defrag.cancelled">
        <source>Defragmenting disk D: was cancelled before the format: its files are as they were.</source>
        <translation>Defragmentację dysku D: anulowano przed formatowaniem: jego pliki są takie jak były.</translation>
    </message>
    <message id="text.log.copy">
        <source>&amp;Copy</source>
        <translation>&amp;Kopiuj</translation>
    </message>
    <message id="text.log.selectall">
        <source>Select &amp;All</source>
        <translation>Zaznacz &amp;wszystko</translation>
    </message>
    <message id="text.log.clear">
        <source>C&amp;lear</source>
        <translation>&amp;Wyczyść</translation>
    </message>
    <message id="text.log.saveas">
        <source>&amp;Save As...</source>
        <translation>Zapi&amp;sz jako...</translation>
    </message>
    <message id="text.log.savetitle">
        <source>Save the message log</source>
        <translation>Zapisz dziennik komunikatów</translation>
    </message>
    <message id="text.log.filter">
        <source>Text files (*.txt);;All files (*)</source>
        <translation>Pliki tekstowe (*.txt);;Wszystkie pliki (*)</translation>
    </message>
    <message id="text.log.savefailed">
        <source>The message log could not be written to %1: %2</source>
        <translation>Nie można zapisać dziennika komunikatów w %1: %2</translation>
    </message>
    <message id="dlg.138.1000">
        <source>Project :</source>
        <translation>Projekt :</translation>
    </message>
    <message id="dlg.138.1022">
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message id="dlg.138.1024">
        <source>Remove</source>
        <translation>Usuń</translation>
    </message>
    <message id="dlg.138.57664">
        <source>About</source>
        <translation>O programie</translation>
    </message>
    <message id="dlg.138.1001">
        <source>Status</source>
        <translation>Stan</translation>
    </message>
    <message id="dlg.138.1002">
        <source>Send</source>
        <translation>Wyślij</translation>
    </message>
    <message id="dlg.138.1003">
        <source>Receive</source>
        <translation>Odbierz</translation>
    </message>
    <message id="dlg.138.1004">
        <source>Setup</source>
        <translation>Ustawienia</translation>
    </message>
    <message id="dlg.137.caption">
        <source>Terminal Status</source>
        <translation>Stan terminala</translation>
    </message>
    <message id="dlg.137.terminal">
        <source>Terminal</source>
        <translation>Terminal</translation>
    </message>
    <message id="dlg.137.firmware">
        <source>Firmware Ver.:</source>
        <translation>Wersja oprogramowania:</translation>
    </message>
    <message id="dlg.137.1025">
        <source>Ver.</source>
        <translation>Wer.</translation>
    </message>
    <message id="dlg.137.discC">
        <source>Disc C:</source>
        <translation>Dysk C:</translation>
    </message>
    <message id="dlg.137.discD">
        <source>Disc D:</source>
        <translation>Dysk D:</translation>
    </message>
    <message id="dlg.137.total">
        <source>Total Space:</source>
        <translation>Całkowite miejsce:</translation>
    </message>
    <message id="dlg.137.used">
        <source>Used Space:</source>
        <translation>Zajęte miejsce:</translation>
    </message>
    <message id="dlg.137.free">
        <source>Free Space:</source>
        <translation>Wolne miejsce:</translation>
    </message>
    <message id="dlg.137.bytes">
        <source>bytes</source>
        <translation>bajtów</translation>
    </message>
    <message id="dlg.137.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="dlg.152.caption">
        <source>Data Recceive</source>
        <translation>Odbiór danych</translation>
    </message>
    <message id="dlg.152.file">
        <source>File:</source>
        <translation>Plik:</translation>
    </message>
    <message id="dlg.152.filemode">
        <source>File mode:</source>
        <translation>Tryb pliku:</translation>
    </message>
    <message id="dlg.152.append">
        <source>Append</source>
        <translation>Dopisz</translation>
    </message>
    <message id="dlg.152.overwrite">
        <source>New/Overwrite</source>
        <translation>Nowy/Nadpisz</translation>
    </message>
    <message id="dlg.152.path">
        <source>Path :</source>
        <translation>Ścieżka :</translation>
    </message>
    <message id="dlg.152.1062">
        <source>...</source>
        <translation>...</translation>
    </message>
    <message id="dlg.152.1043">
        <source>Add &lt;Carriage-Return&gt; character</source>
        <translation>Dodaj znak &lt;Carriage-Return&gt;</translation>
    </message>
    <message id="dlg.152.1049">
        <source>Add &lt;Line-feed&gt; character</source>
        <translation>Dodaj znak &lt;Line-feed&gt;</translation>
    </message>
    <message id="dlg.152.1042">
        <source>After receive file Delete it in Terminal</source>
        <translation>Po odebraniu usuń plik w terminalu</translation>
    </message>
    <message id="dlg.152.1">
        <source>Receive</source>
        <translation>Odbierz</translation>
    </message>
    <message id="dlg.152.2">
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
</context>
</TS>
