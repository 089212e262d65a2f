<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>AthleteCommands</name>
    <message>
        <source>Sportler %1 wirklich löschen ?</source>
        <translation>Really delete athlete %1?</translation>
    </message>
    <message>
        <source>Suche nach:</source>
        <translation>Search for:</translation>
    </message>
    <message>
        <source>Notiz hinzufügen</source>
        <translation>Add note</translation>
    </message>
    <message>
        <source>Diesen Datensatz wirklich löschen ?</source>
        <translation>Really delete this record?</translation>
    </message>
    <message>
        <source>Alle Daten von %1 löschen ?</source>
        <translation>Delete all data of %1?</translation>
    </message>
    <message>
        <source>männl.</source>
        <translation>male</translation>
    </message>
    <message>
        <source>weibl.</source>
        <translation>female</translation>
    </message>
    <message>
        <source>Der Sportler wurde inzwischen an einem anderen Arbeitsplatz geändert. Gespeichert ist jetzt:

Identifikation: %1
Vorname: %2
Geb. am: %3
Geschlecht: %4
Gruppe: %5
Bemerkungen: %6

Ihre Eingaben wurden nicht gespeichert. Sie werden noch einmal angezeigt; mit OK überschreiben Sie die gespeicherten Angaben.</source>
        <translation>The athlete has meanwhile been changed at another station. Now stored:

Identification: %1
First name: %2
Born on: %3
Sex: %4
Group: %5
Remarks: %6

Your entries were not stored. They are shown once more; OK overwrites the stored data.</translation>
    </message>
    <message>
        <source>Der Sportler %1, %2 wurde inzwischen an einem anderen Arbeitsplatz gelöscht. Ihre Änderungen wurden nicht gespeichert.</source>
        <translation>The athlete %1, %2 has meanwhile been deleted at another station. Your changes were not stored.</translation>
    </message>
    <message>
        <source>Die Messung wurde inzwischen an einem anderen Arbeitsplatz gelöscht. Die Notiz &quot;%1&quot; wurde nicht gespeichert.</source>
        <translation>The measurement has meanwhile been deleted at another station. The note &quot;%1&quot; was not stored.</translation>
    </message>
    <message>
        <source>Die Notiz wurde inzwischen an einem anderen Arbeitsplatz geändert und lautet jetzt:

&quot;%1&quot;

Ihre Notiz wurde nicht gespeichert. Sie wird noch einmal angezeigt; mit OK überschreiben Sie die gespeicherte Notiz.</source>
        <translation>The note has meanwhile been changed at another station and now reads:

&quot;%1&quot;

Your note was not stored. It is shown once more; OK overwrites the stored note.</translation>
    </message>
</context>
<context>
    <name>AthleteSearch</name>
    <message>
        <source>Die Datenbank wurde durchsucht. Keine weiteren Einträge gefunden</source>
        <translation>The database has been searched. No further entries found</translation>
    </message>
</context>
<context>
    <name>ConcurrentChangeError</name>
    <message>
        <source>Der Datensatz wurde inzwischen an einem anderen Arbeitsplatz geändert. Ihre Änderung wurde nicht gespeichert.</source>
        <translation>The record has meanwhile been changed at another station. Your change was not stored.</translation>
    </message>
    <message>
        <source>Der Datensatz wurde inzwischen an einem anderen Arbeitsplatz gelöscht. Ihre Änderung wurde nicht gespeichert.</source>
        <translation>The record has meanwhile been deleted at another station. Your change was not stored.</translation>
    </message>
    <message>
        <source>Der Datensatz wird gerade an einem anderen Arbeitsplatz geändert. Ihre Änderung wurde nicht gespeichert; bitte versuchen Sie es erneut.</source>
        <translation>The record is being changed at another station right now. Your change was not stored; please try again.</translation>
    </message>
</context>
<context>
    <name>CsvBlockWriters</name>
    <message>
        <source>Auswertung</source>
        <translation>Evaluation</translation>
    </message>
</context>
<context>
    <name>CsvWriter</name>
    <message>
        <source>Die Datei %1 konnte nicht geschrieben werden:
%2</source>
        <translation>The file %1 could not be written:
%2</translation>
    </message>
</context>
<context>
    <name>DataCursor</name>
    <message>
        <source>%1: Operation nicht möglich, die Abfrage ist geschlossen (%2).</source>
        <translation>%1: operation not possible, the query is closed (%2).</translation>
    </message>
    <message>
        <source>%1: Feld &apos;%2&apos; nicht gefunden.</source>
        <translation>%1: field &apos;%2&apos; not found.</translation>
    </message>
    <message>
        <source>%1: keine Änderungsanweisungen.</source>
        <translation>%1: no update statements.</translation>
    </message>
    <message>
        <source>%1: kein Datensatz zum Bearbeiten.</source>
        <translation>%1: no record to edit.</translation>
    </message>
    <message>
        <source>%1: Feld &apos;%2&apos; kann nur beim Bearbeiten gesetzt werden.</source>
        <translation>%1: field &apos;%2&apos; can only be set while editing.</translation>
    </message>
    <message>
        <source>%1: kein Datensatz zum Löschen.</source>
        <translation>%1: no record to delete.</translation>
    </message>
</context>
<context>
    <name>DataDirectory</name>
    <message>
        <source>Die Option %1 verlangt einen Ordner.</source>
        <translation>The option %1 needs a folder.</translation>
    </message>
</context>
<context>
    <name>DatabaseFile</name>
    <message>
        <source>Die Datenbank &quot;%1&quot; kann nicht angelegt werden.</source>
        <translation>The database &quot;%1&quot; cannot be created.</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; existiert bereits und wird nicht ersetzt.</source>
        <translation>The file &quot;%1&quot; already exists and is not replaced.</translation>
    </message>
    <message>
        <source>Der Ordner &quot;%1&quot; kann nicht angelegt werden.</source>
        <translation>The folder &quot;%1&quot; cannot be created.</translation>
    </message>
    <message>
        <source>Der Datenbankserver legt die Datei selbst an, unter seinem eigenen Benutzer (unter Linux meist &quot;firebird&quot;). Dieser Benutzer muss im Ordner &quot;%1&quot; auf dem Server schreiben dürfen, zum Beispiel nach
    sudo chown firebird:firebird %1
Außerdem muss der Ordner in der Einstellung DatabaseAccess der Datei firebird.conf des Servers erlaubt sein.</source>
        <translation>The database server creates the file itself, as its own user (on Linux usually &quot;firebird&quot;). That user must be allowed to write in the folder &quot;%1&quot; on the server, for example after
    sudo chown firebird:firebird %1
The folder must also be allowed in the setting DatabaseAccess of the server&apos;s firebird.conf.</translation>
    </message>
    <message>
        <source>Die Datenbank &quot;%1&quot; wurde nicht gefunden.

Der Ort ist in app.ini unter [Datenbank] Pfad eingestellt. Ist das Laufwerk oder die Freigabe nicht verbunden, oder wurde die Datei verschoben? Es wird keine neue Datenbank angelegt.</source>
        <translation>The database &quot;%1&quot; was not found.

The location is set in app.ini under [Datenbank] Pfad. Is the drive or the share not connected, or has the file been moved? No new database is created.</translation>
    </message>
</context>
<context>
    <name>DialogPrompts</name>
    <message>
        <source>Bestätigung</source>
        <translation>Confirmation</translation>
    </message>
</context>
<context>
    <name>DruckeNTGData</name>
    <message>
        <source>Die Mittelwerte fehlen.</source>
        <translation>The averages are missing.</translation>
    </message>
</context>
<context>
    <name>ExportCommands</name>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
</context>
<context>
    <name>FrequencyChart</name>
    <message>
        <source>Zeit in s</source>
        <translation>Time in s</translation>
    </message>
    <message>
        <source>Frequenz in Hz</source>
        <translation>Frequency in Hz</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht geschrieben werden: %2</source>
        <translation>The file &quot;%1&quot; cannot be written: %2</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht gelesen werden: %2</source>
        <translation>The file &quot;%1&quot; cannot be read: %2</translation>
    </message>
</context>
<context>
    <name>JumpList</name>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Achtung nur %1 von %2 Sprüngen</source>
        <translation>Attention: only %1 of %2 jumps</translation>
    </message>
</context>
<context>
    <name>LanguageSwitcher</name>
    <message>
        <source>Deutsch</source>
        <translation>English</translation>
    </message>
</context>
<context>
    <name>ListColumns</name>
    <message>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Dauer</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Max Hz</source>
        <translation>Max Hz</translation>
    </message>
    <message>
        <source>Ø Freq</source>
        <translation>Ø Freq</translation>
    </message>
    <message>
        <source>Kon-Li (ms)</source>
        <translation>Con-L (ms)</translation>
    </message>
    <message>
        <source>Kon-Re (ms)</source>
        <translation>Con-R (ms)</translation>
    </message>
    <message>
        <source>Hub-Li (ms)</source>
        <translation>Lift-L (ms)</translation>
    </message>
    <message>
        <source>Hub-Re (ms)</source>
        <translation>Lift-R (ms)</translation>
    </message>
    <message>
        <source>Koeff</source>
        <translation>Coeff</translation>
    </message>
    <message>
        <source>Kontakte</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <source>Notiz</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Nr.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Frequenz</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>Uhrzeit</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Stützzeit (ms)</source>
        <translation>Support time (ms)</translation>
    </message>
    <message>
        <source>Stützzeit-Links (ms)</source>
        <translation>Support time left (ms)</translation>
    </message>
    <message>
        <source>Stützzeit-Rechts (ms)</source>
        <translation>Support time right (ms)</translation>
    </message>
    <message>
        <source>Flugzeit (ms)</source>
        <translation>Flight time (ms)</translation>
    </message>
    <message>
        <source>Effizienz</source>
        <translation>Efficiency</translation>
    </message>
    <message>
        <source>Sprunghöhe (cm)</source>
        <translation>Jump height (cm)</translation>
    </message>
    <message>
        <source>Anzahl</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>Stützzeit-links (ms)</source>
        <translation>Support time left (ms)</translation>
    </message>
    <message>
        <source>Stützzeit-rechts (ms)</source>
        <translation>Support time right (ms)</translation>
    </message>
    <message>
        <source>Ø Stützzeit (ms)</source>
        <translation>Ø Support time (ms)</translation>
    </message>
    <message>
        <source>Ø Flugzeit (ms)</source>
        <translation>Ø Flight time (ms)</translation>
    </message>
    <message>
        <source>Ø Effizienz</source>
        <translation>Ø Efficiency</translation>
    </message>
    <message>
        <source>Ø Sprunghöhe (cm)</source>
        <translation>Ø Jump height (cm)</translation>
    </message>
    <message>
        <source>Ø Stützzeit-links (ms)</source>
        <translation>Ø Support time left (ms)</translation>
    </message>
    <message>
        <source>Ø Stützzeit-rechts (ms)</source>
        <translation>Ø Support time right (ms)</translation>
    </message>
    <message>
        <source>Ø Stützzeit-Links (ms)</source>
        <translation>Ø Support time left (ms)</translation>
    </message>
    <message>
        <source>Ø Stützzeit-Rechts (ms)</source>
        <translation>Ø Support time right (ms)</translation>
    </message>
    <message>
        <source>Flughöhe (cm)</source>
        <translation>Flight height (cm)</translation>
    </message>
    <message>
        <source>Notizen</source>
        <translation>Notes</translation>
    </message>
</context>
<context>
    <name>MeasurementControl</name>
    <message>
        <source>Messung starten</source>
        <translation>Start measurement</translation>
    </message>
    <message>
        <source>Messung stoppen</source>
        <translation>Stop measurement</translation>
    </message>
    <message>
        <source>Ein Fehler in der Kommunikation ist aufgetreten!</source>
        <translation>A communication error has occurred!</translation>
    </message>
    <message>
        <source>Bitte Kabel und Treiber überprüfen.</source>
        <translation>Please check the cable and the driver.</translation>
    </message>
    <message>
        <source>Startbedingungen sind nicht erfüllt !</source>
        <translation>Start conditions are not met!</translation>
    </message>
</context>
<context>
    <name>MeasurementListController</name>
    <message>
        <source>   (Dauer: %1)</source>
        <translation>   (Duration: %1)</translation>
    </message>
</context>
<context>
    <name>MeasurementSaver</name>
    <message>
        <source>Die Messung konnte auch nicht in einer Sicherungsdatei abgelegt werden: %1</source>
        <translation>The measurement could not be kept in a backup file either: %1</translation>
    </message>
    <message>
        <source>Die Messung wurde nicht in der Datenbank gespeichert, aber in der Datei &quot;%1&quot; gesichert. Sie kann beim nächsten Start nachgetragen werden.</source>
        <translation>The measurement was not stored in the database but saved in the file &quot;%1&quot;. It can be stored at the next start.</translation>
    </message>
    <message>
        <source>Der Sportler (Nr. %1) wurde inzwischen an einem anderen Arbeitsplatz gelöscht. Die Messung kann ihm nicht mehr zugeordnet werden.</source>
        <translation>The athlete (no. %1) has meanwhile been deleted at another station. The measurement can no longer be assigned to them.</translation>
    </message>
    <message>
        <source>Die Messung wurde nicht in der Datenbank gespeichert, aber in der Datei &quot;%1&quot; gesichert.</source>
        <translation>The measurement was not stored in the database but saved in the file &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>MeasurementSession</name>
    <message>
        <source>Die Verbindung zum Messgerät ist um %1 Uhr abgebrochen (nach %2 Messzeit).</source>
        <translation>The connection to the measuring device was lost at %1 (after %2 of measuring time).</translation>
    </message>
    <message>
        <source>Die Messung wurde bis zu diesem Zeitpunkt gespeichert.</source>
        <translation>The measurement was stored up to that moment.</translation>
    </message>
    <message>
        <source>Die Messung wurde nicht gespeichert.</source>
        <translation>The measurement was not stored.</translation>
    </message>
</context>
<context>
    <name>ModeReport</name>
    <message>
        <source>Seitwärts springen</source>
        <translation>Sideways jumping</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
</context>
<context>
    <name>ModeTable</name>
    <message>
        <source>Wirbelo</source>
        <translation>Wirbelo</translation>
    </message>
    <message>
        <source>NTG</source>
        <translation>NTG</translation>
    </message>
    <message>
        <source>NTG - Messung</source>
        <translation>NTG measurement</translation>
    </message>
    <message>
        <source>Seitwärts springen</source>
        <translation>Sideways jumping</translation>
    </message>
    <message>
        <source>CMJ</source>
        <translation>CMJ</translation>
    </message>
    <message>
        <source>Hopping</source>
        <translation>Hopping</translation>
    </message>
    <message>
        <source>NTG (Hopping)</source>
        <translation>NTG (Hopping)</translation>
    </message>
</context>
<context>
    <name>PortErrorBox</name>
    <message>
        <source>Einstellungen…</source>
        <translation>Settings…</translation>
    </message>
</context>
<context>
    <name>PortOpenFailure</name>
    <message>
        <source>Das Gerät ist nicht vorhanden (nicht angeschlossen?).</source>
        <translation>The device is not present (not plugged in?).</translation>
    </message>
    <message>
        <source>Keine Berechtigung, das Gerät zu öffnen.</source>
        <translation>No permission to open the device.</translation>
    </message>
    <message>
        <source>Das Gerät ist belegt (von einem anderen Programm geöffnet?).</source>
        <translation>The device is busy (opened by another program?).</translation>
    </message>
    <message>
        <source>Ihr Benutzerkonto gehört nicht zur Gruppe „%1“, die serielle Geräte öffnen darf. Abhilfe: „sudo usermod -aG %1 %2“ ausführen, danach ab- und wieder anmelden.</source>
        <translation>Your user account is not a member of the group &quot;%1&quot;, which may open serial devices. Remedy: run &quot;sudo usermod -aG %1 %2&quot;, then log out and in again.</translation>
    </message>
    <message>
        <source>Anschluss: %1</source>
        <translation>Port: %1</translation>
    </message>
    <message>
        <source>Gerät: %1</source>
        <translation>Device: %1</translation>
    </message>
    <message>
        <source>nicht zugeordnet</source>
        <translation>not assigned</translation>
    </message>
    <message>
        <source>Ursache: Diesem Anschluss ist kein Gerät zugeordnet.</source>
        <translation>Reason: no device is assigned to this port.</translation>
    </message>
    <message>
        <source>Ursache: %1</source>
        <translation>Reason: %1</translation>
    </message>
</context>
<context>
    <name>PreviewFile</name>
    <message>
        <source>Die Datei %1 konnte nicht geschrieben werden: %2</source>
        <translation>The file %1 could not be written: %2</translation>
    </message>
</context>
<context>
    <name>PrintDetailedWirbeloData</name>
    <message>
        <source> Datum :</source>
        <translation> Date :</translation>
    </message>
    <message>
        <source> Seite :</source>
        <translation> Page :</translation>
    </message>
    <message>
        <source>Zeit in s</source>
        <translation>Time in s</translation>
    </message>
    <message>
        <source>Frequenz in Hz</source>
        <translation>Frequency in Hz</translation>
    </message>
</context>
<context>
    <name>PrintListview</name>
    <message>
        <source> Datum :</source>
        <translation> Date :</translation>
    </message>
    <message>
        <source> Seite :</source>
        <translation> Page :</translation>
    </message>
</context>
<context>
    <name>QDialog</name>
    <message>
        <source>Schriftart</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Farbe …</source>
        <translation>Colour …</translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation>Colour</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>&amp;Aktuellen Sportler</source>
        <translation>&amp;Current athlete</translation>
    </message>
    <message>
        <source>a&amp;ktuelle Gruppe</source>
        <translation>C&amp;urrent group</translation>
    </message>
    <message>
        <source>&amp;Drucken</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>D&amp;ruckvorschau</source>
        <translation>Print pre&amp;view</translation>
    </message>
    <message>
        <source>&amp;Beenden</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Setup</source>
        <translation>&amp;Setup</translation>
    </message>
    <message>
        <source>&amp;Wirbelo</source>
        <translation>&amp;Wirbelo</translation>
    </message>
    <message>
        <source>&amp;NTG-Messung</source>
        <translation>&amp;NTG measurement</translation>
    </message>
    <message>
        <source>&amp;CMJ</source>
        <translation>&amp;CMJ</translation>
    </message>
    <message>
        <source>&amp;Seitwärts springen</source>
        <translation>&amp;Sideways jumping</translation>
    </message>
    <message>
        <source>&amp;Hopping</source>
        <translation>&amp;Hopping</translation>
    </message>
    <message>
        <source>&amp;Neuer Sportler</source>
        <translation>&amp;New athlete</translation>
    </message>
    <message>
        <source>&amp;Alle Messungen löschen</source>
        <translation>Delete &amp;all measurements</translation>
    </message>
    <message>
        <source>a&amp;ktuelle Messung löschen</source>
        <translation>Delete c&amp;urrent measurement</translation>
    </message>
    <message>
        <source>&amp;Sportler löschen</source>
        <translation>&amp;Delete athlete</translation>
    </message>
    <message>
        <source>S&amp;portler ändern</source>
        <translation>&amp;Edit athlete</translation>
    </message>
    <message>
        <source>S&amp;uchen</source>
        <translation>Sea&amp;rch</translation>
    </message>
    <message>
        <source>&amp;Optionen</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>&amp;Aktivieren</source>
        <translation>&amp;Activate</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>&amp;Datei</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Exportieren</source>
        <translation>&amp;Export</translation>
    </message>
    <message>
        <source>&amp;Modus</source>
        <translation>&amp;Mode</translation>
    </message>
    <message>
        <source>&amp;Sportler</source>
        <translation>&amp;Athletes</translation>
    </message>
    <message>
        <source>&amp;Vollbild</source>
        <translation>F&amp;ull screen</translation>
    </message>
</context>
<context>
    <name>RawDataLists</name>
    <message>
        <source>Dauer</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Nummer</source>
        <translation>Number</translation>
    </message>
</context>
<context>
    <name>ReportCommands</name>
    <message>
        <source>Drucken</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Der Druckauftrag konnte nicht begonnen werden.</source>
        <translation>The print job could not be started.</translation>
    </message>
</context>
<context>
    <name>ReportDocument</name>
    <message>
        <source>Das PDF-Dokument konnte nicht angelegt werden.</source>
        <translation>The PDF document could not be created.</translation>
    </message>
</context>
<context>
    <name>ReportFailure</name>
    <message>
        <source>Fehler beim Drucken der Zeile %1 (%2): %3</source>
        <translation>Error while printing line %1 (%2): %3</translation>
    </message>
</context>
<context>
    <name>ReportInputBuilder</name>
    <message>
        <source>   (Dauer: %1)</source>
        <translation>   (Duration: %1)</translation>
    </message>
</context>
<context>
    <name>StartHint</name>
    <message>
        <source>Die Datenbank ist nicht geöffnet, daher kann nicht gemessen werden.</source>
        <translation>The database is not open, so no measurement can be taken.</translation>
    </message>
    <message>
        <source>In der gewählten Gruppe ist kein Sportler.&lt;br&gt;Unter „Auswahl“ „alle“ wählen oder mit &lt;b&gt;Strg+N&lt;/b&gt; einen Sportler anlegen.</source>
        <translation>The selected group has no athlete.&lt;br&gt;Choose “all” under “Selection” or create an athlete with &lt;b&gt;Ctrl+N&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>&lt;b&gt;So beginnt die erste Messung:&lt;/b&gt;&lt;br&gt;&lt;br&gt;1. Einen Sportler anlegen: &lt;b&gt;Strg+N&lt;/b&gt;&lt;br&gt;2. Den Test wählen: &lt;b&gt;Optionen → Modus&lt;/b&gt;&lt;br&gt;3. Die Messung starten: &lt;b&gt;Enter&lt;/b&gt; oder „Messung starten“&lt;br&gt;&lt;br&gt;Die Ergebnisse erscheinen hier.</source>
        <translation>&lt;b&gt;How to take the first measurement:&lt;/b&gt;&lt;br&gt;&lt;br&gt;1. Create an athlete: &lt;b&gt;Ctrl+N&lt;/b&gt;&lt;br&gt;2. Choose the test: &lt;b&gt;Options → Mode&lt;/b&gt;&lt;br&gt;3. Start the measurement: &lt;b&gt;Enter&lt;/b&gt; or “Start measurement”&lt;br&gt;&lt;br&gt;The results appear here.</translation>
    </message>
    <message>
        <source>Noch keine Messung „%1“ für diesen Sportler.&lt;br&gt;&lt;br&gt;Einen anderen Test wählen: &lt;b&gt;Optionen → Modus&lt;/b&gt;&lt;br&gt;Die Messung starten: &lt;b&gt;Enter&lt;/b&gt; oder „Messung starten“&lt;br&gt;&lt;br&gt;Die Ergebnisse erscheinen hier.</source>
        <translation>No “%1” measurement for this athlete yet.&lt;br&gt;&lt;br&gt;Choose another test: &lt;b&gt;Options → Mode&lt;/b&gt;&lt;br&gt;Start the measurement: &lt;b&gt;Enter&lt;/b&gt; or “Start measurement”&lt;br&gt;&lt;br&gt;The results appear here.</translation>
    </message>
    <message>
        <source>Keine Datenbank geöffnet.</source>
        <translation>No database open.</translation>
    </message>
    <message>
        <source>Kein Sportler in der gewählten Gruppe.</source>
        <translation>No athlete in the selected group.</translation>
    </message>
    <message>
        <source>Zuerst einen Sportler anlegen (Strg+N).</source>
        <translation>Create an athlete first (Ctrl+N).</translation>
    </message>
</context>
<context>
    <name>TDataModule1</name>
    <message>
        <source>Es ist keine Datenbank angegeben.</source>
        <translation>No database is given.</translation>
    </message>
    <message>
        <source>Der Datenbanktreiber QIBASE ist nicht verfügbar.</source>
        <translation>The database driver QIBASE is not available.</translation>
    </message>
    <message>
        <source>Unbekannter Generator: %1</source>
        <translation>Unknown generator: %1</translation>
    </message>
    <message>
        <source>Unbekannter Datenbankfehler.</source>
        <translation>Unknown database error.</translation>
    </message>
    <message>
        <source>Die Datenbank &quot;%1&quot; wird bereits von einem anderen Programm verwendet und kann deshalb nicht geöffnet werden. Bitte beenden Sie das andere Programm und versuchen Sie es erneut.</source>
        <translation>The database &quot;%1&quot; is already in use by another program and therefore cannot be opened. Please close the other program and try again.</translation>
    </message>
    <message>
        <source>Die Datenbank &quot;%1&quot; kann nicht geöffnet werden.</source>
        <translation>The database &quot;%1&quot; cannot be opened.</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Notiz hinzufügen</source>
        <translation>Add note</translation>
    </message>
    <message>
        <source>Bemerkungen</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <source>alle</source>
        <translation>all</translation>
    </message>
    <message>
        <source>Eine Messung konnte nicht gespeichert werden und liegt in der Datei
%1.

Jetzt speichern?</source>
        <translation>A measurement could not be stored and is kept in the file
%1.

Store it now?</translation>
    </message>
    <message>
        <source>Kontakte</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <source>Auswahl:</source>
        <translation>Selection:</translation>
    </message>
    <message>
        <source>Suchen</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Sportler suchen</source>
        <translation>Search athlete</translation>
    </message>
    <message>
        <source>Weiter</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Weiter suchen</source>
        <translation>Search next</translation>
    </message>
    <message>
        <source>Auswahl</source>
        <translation>Selection</translation>
    </message>
    <message>
        <source>Wirbelofrequenz</source>
        <translation>Wirbelo frequency</translation>
    </message>
    <message>
        <source>Keine Details </source>
        <translation>No details </translation>
    </message>
    <message>
        <source>vorhanden.</source>
        <translation>available.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Vorname</source>
        <translation>First name</translation>
    </message>
    <message>
        <source>Geb</source>
        <translation>Born</translation>
    </message>
    <message>
        <source>GRUPPEN</source>
        <translation>GROUPS</translation>
    </message>
    <message>
        <source>Die Datenbank &quot;%1&quot; kann nicht geöffnet werden.</source>
        <translation>The database &quot;%1&quot; cannot be opened.</translation>
    </message>
    <message>
        <source>Eine Messung wurde durch ein unerwartetes Programmende unterbrochen.
Begonnen: %1, aufgezeichnet bis: %2 (%3 Ereignisse).
Datei: %4

Jetzt speichern?</source>
        <translation>A measurement was interrupted when the program ended unexpectedly.
Started: %1, recorded until: %2 (%3 events).
File: %4

Store it now?</translation>
    </message>
    <message>
        <source>Messungen</source>
        <translation>Measurements</translation>
    </message>
    <message>
        <source>Verlauf</source>
        <translation>Progress</translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <source>Exportordner</source>
        <translation>Export folder</translation>
    </message>
    <message>
        <source>Der Drucker kann nicht benutzt werden.</source>
        <translation>The printer cannot be used.</translation>
    </message>
    <message>
        <source>Grafikzeigen</source>
        <translation>Show chart</translation>
    </message>
    <message>
        <source>Daten zeigen</source>
        <translation>Show data</translation>
    </message>
    <message>
        <source>Chart drucken</source>
        <translation>Print chart</translation>
    </message>
    <message>
        <source>Grafiken</source>
        <translation>Charts</translation>
    </message>
    <message>
        <source>Rohdaten etc.</source>
        <translation>Raw data etc.</translation>
    </message>
    <message>
        <source>Zeige zeitlichen Ablauf...</source>
        <translation>Show time course...</translation>
    </message>
    <message>
        <source>Alle Zeiten</source>
        <translation>All times</translation>
    </message>
    <message>
        <source>Kanal1</source>
        <translation>Channel1</translation>
    </message>
    <message>
        <source>Kanal2</source>
        <translation>Channel2</translation>
    </message>
</context>
<context>
    <name>TForm4</name>
    <message>
        <source>Sportler</source>
        <translation>Athlete</translation>
    </message>
    <message>
        <source>männl.</source>
        <translation>male</translation>
    </message>
    <message>
        <source>weibl.</source>
        <translation>female</translation>
    </message>
    <message>
        <source>Hinzufügen...</source>
        <translation>Add...</translation>
    </message>
    <message>
        <source>Ändern</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Entfernen</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbruch</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Identifikation</source>
        <translation>Identification</translation>
    </message>
    <message>
        <source>Geschlecht:</source>
        <translation>Sex:</translation>
    </message>
    <message>
        <source>Vorname:</source>
        <translation>First name:</translation>
    </message>
    <message>
        <source>Geb. am:</source>
        <translation>Born on:</translation>
    </message>
    <message>
        <source>Bemerkungen:</source>
        <translation>Remarks:</translation>
    </message>
    <message>
        <source>Gruppe:</source>
        <translation>Group:</translation>
    </message>
    <message>
        <source>alle</source>
        <translation>all</translation>
    </message>
    <message>
        <source>Sportler - Neu</source>
        <translation>Athlete - New</translation>
    </message>
    <message>
        <source>Sportler - Ändern</source>
        <translation>Athlete - Edit</translation>
    </message>
    <message>
        <source>Neue Gruppe</source>
        <translation>New group</translation>
    </message>
    <message>
        <source>Bezeichnung</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Gruppe ändern</source>
        <translation>Change group</translation>
    </message>
    <message>
        <source>Die Gruppe &quot;%1&quot; wurde inzwischen an einem anderen Arbeitsplatz gelöscht. Ihre Änderung wurde nicht gespeichert.</source>
        <translation>The group &quot;%1&quot; has meanwhile been deleted at another station. Your change was not stored.</translation>
    </message>
    <message>
        <source>Die Gruppe wurde inzwischen an einem anderen Arbeitsplatz umbenannt und heißt jetzt &quot;%1&quot;. Ihre Änderung wurde nicht gespeichert. Ihre Eingabe wird noch einmal angezeigt; mit OK benennen Sie die Gruppe um.</source>
        <translation>The group has meanwhile been renamed at another station and is now called &quot;%1&quot;. Your change was not stored. Your entry is shown once more; OK renames the group.</translation>
    </message>
    <message>
        <source>Das Geburtsdatum liegt in der Zukunft. Bitte das Datum prüfen.</source>
        <translation>The date of birth lies in the future. Please check the date.</translation>
    </message>
</context>
<context>
    <name>TForm5</name>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Allgemein</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Bemerkung:</source>
        <translation>Remark:</translation>
    </message>
    <message>
        <source>Sprache:</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>Signalton</source>
        <translation>Signal tone</translation>
    </message>
    <message>
        <source>Comport:</source>
        <translation>Comport:</translation>
    </message>
    <message>
        <source>Entprellzeit</source>
        <translation>Debounce time</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>Wirbelo und Seitwärts Springen</source>
        <translation>Wirbelo and sideways jumping</translation>
    </message>
    <message>
        <source>Übungszeit (Wirbelo)</source>
        <translation>Exercise time (Wirbelo)</translation>
    </message>
    <message>
        <source>sek</source>
        <translation>sec</translation>
    </message>
    <message>
        <source>Übungszeit (Seitwärts)</source>
        <translation>Exercise time (sideways)</translation>
    </message>
    <message>
        <source>Countdown (Wirbelo)</source>
        <translation>Countdown (Wirbelo)</translation>
    </message>
    <message>
        <source>NTG</source>
        <translation>NTG</translation>
    </message>
    <message>
        <source>Zeit bis Abbruch</source>
        <translation>Time until stop</translation>
    </message>
    <message>
        <source>Einzelmessung</source>
        <translation>Single measurement</translation>
    </message>
    <message>
        <source>CMJ</source>
        <translation>CMJ</translation>
    </message>
    <message>
        <source>Plausibiliätsgrenze in ms</source>
        <translation>Plausibility limit in ms</translation>
    </message>
    <message>
        <source>msek</source>
        <translation>msec</translation>
    </message>
    <message>
        <source>Hopping</source>
        <translation>Hopping</translation>
    </message>
    <message>
        <source>Abbruch nach: </source>
        <translation>Stop after: </translation>
    </message>
    <message>
        <source>Messungen</source>
        <translation>measurements</translation>
    </message>
    <message>
        <source>Bitte die Anwendung neu starten um die Änderungen zu übernehmen</source>
        <translation>Please restart the application to apply the changes</translation>
    </message>
    <message>
        <source>Abbruch nach</source>
        <translation>Stop after</translation>
    </message>
    <message>
        <source>„%1“ ist keine gültige ganze Zahl (Feld „%2“).</source>
        <translation>&quot;%1&quot; is not a valid whole number (field &quot;%2&quot;).</translation>
    </message>
    <message>
        <source>„%1“ liegt nicht zwischen %2 und %3 (Feld „%4“).</source>
        <translation>&quot;%1&quot; is not between %2 and %3 (field &quot;%4&quot;).</translation>
    </message>
</context>
<context>
    <name>TVBO</name>
    <message>
        <source>Optionen</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Hochsprung</source>
        <translation>High jump</translation>
    </message>
    <message>
        <source>Hintergrundbild</source>
        <translation>Background picture</translation>
    </message>
    <message>
        <source>Schriftart</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Countdown</source>
        <translation>Countdown</translation>
    </message>
    <message>
        <source>Ergebnis</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Hintergrundbild zuweisen</source>
        <translation>Assign background picture</translation>
    </message>
    <message>
        <source>zuweisen</source>
        <translation>assign</translation>
    </message>
</context>
<context>
    <name>TVollbildNTG</name>
    <message>
        <source>Vollbild NTG</source>
        <translation>Full screen NTG</translation>
    </message>
</context>
<context>
    <name>TVollbildschirm</name>
    <message>
        <source>Vollbild</source>
        <translation>Full screen</translation>
    </message>
</context>
<context>
    <name>Trend</name>
    <message>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Tests</source>
        <translation>Tests</translation>
    </message>
    <message>
        <source>Bestwert %1</source>
        <translation>Best %1</translation>
    </message>
    <message>
        <source>Mittelwert %1</source>
        <translation>Mean %1</translation>
    </message>
    <message>
        <source>Max Hz</source>
        <translation>Max Hz</translation>
    </message>
    <message>
        <source>Ø Freq</source>
        <translation>Ø Freq</translation>
    </message>
    <message>
        <source>Sprunghöhe (cm)</source>
        <translation>Jump height (cm)</translation>
    </message>
    <message>
        <source>Ø Sprunghöhe (cm)</source>
        <translation>Ø Jump height (cm)</translation>
    </message>
    <message>
        <source>Ø Effizienz</source>
        <translation>Ø Efficiency</translation>
    </message>
    <message>
        <source>Kontakte</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <source>Flughöhe (cm)</source>
        <translation>Flight height (cm)</translation>
    </message>
</context>
<context>
    <name>TrendPanel</name>
    <message>
        <source>Verlauf exportieren</source>
        <translation>Export progress</translation>
    </message>
    <message>
        <source>Gruppe</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Eine Linie je Sportler der Auswahl</source>
        <translation>One line per athlete of the selection</translation>
    </message>
    <message>
        <source>Keine Messungen</source>
        <translation>No measurements</translation>
    </message>
    <message>
        <source>Bestwert %1</source>
        <translation>Best %1</translation>
    </message>
    <message>
        <source>Mittelwert %1</source>
        <translation>Mean %1</translation>
    </message>
    <message>
        <source>%1: Bestwert %2, Mittelwert %3</source>
        <translation>%1: best %2, mean %3</translation>
    </message>
</context>
<context>
    <name>UserSettingsStore</name>
    <message>
        <source>Die Benutzereinstellungen können nicht gespeichert werden: %1</source>
        <translation>The user settings cannot be saved: %1</translation>
    </message>
</context>
<context>
    <name>WirbeloScreenTexts</name>
    <message>
        <source>Start in %1:%2 Sek.</source>
        <translation>Start in %1:%2 sec.</translation>
    </message>
    <message>
        <source>Zeit: %1:%2 Sek.</source>
        <translation>Time: %1:%2 sec.</translation>
    </message>
    <message>
        <source>%1 Wirbs</source>
        <translation>%1 Wirbs</translation>
    </message>
</context>
</TS>
