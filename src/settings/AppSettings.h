#pragma once
// Program-wide settings values. Read once at start-up from app.ini and the
// per-user store, changed directly by the dialogs, written back as a whole.
// Defaults here are the defaults of a first start.

#include <QMap>
#include <QString>

struct AppSettings {
    // [Sonstiges]
    int Sekunden = 5;          // exercise time of the Wirbelo test, s
    int Entprellzeit = 30;     // debounce time, ms
    bool TonAn = true;         // acoustic signals on
    int Modus = 1;             // mode in force, 1..6
    bool EinzelMessung = false;// NTG single measurement
    int AbbruchT = 4;          // NTG time-out after the last jump, s
    QString Bemerkung;         // default note of a new measurement
    int CMJPlaus = 80;         // CMJ plausibility limit, ms
    int SekundenSeit = 15;     // exercise time of sideways jumping, s
    int CountDown = 3;         // countdown before the Wirbelo exercise, s
    // [Hopping]
    int HoppingOptions = 0;    // non-zero in its lowest byte: stop after HoppingCount hops
    int HoppingCount = 10;
    // [Sonstiges] again (written after [Hopping])
    int ComPort = 1;           // device port number

    // [Ports]: port number -> device path, for systems without COM<n> names.
    QMap<int, QString> Ports;

    // [Datenbank]: where the database lives. Empty location means
    // "<data directory>/Data.gdb" (embedded); "host:/path/Data.gdb" reaches a server.
    QString DatabaseLocation;
    QString DatabaseUser = QStringLiteral("sysdba");
    // The password is a setting, never written back by the program and never
    // logged or shown. ISC_PASSWORD in the environment takes precedence.
    QString DatabasePassword = QStringLiteral("pinecrest");

    bool hoppingOptionOn() const { return (HoppingOptions & 0xFF) != 0; }
};

// Values of the per-user native store (organisation Kelvora, application Wirbelo).
struct UserSettings {
    QString Pfad;               // full-screen picture 1
    QString PfadNTGStart;       // picture 2
    QString PfadNTGCountdown;   // picture 3
    QString PfadNTGErgebnis;    // picture 4
    int TextOffsetNTG_Countdown = 0;
    int TextOffsetNTG_Ergebnis = 0;
    QString VFont;              // full-screen fonts, each a self-describing JSON text (fullscreen/ScreenFont)
    QString NTGFont;
    QString LocalizerExt;       // chosen language; empty or "EXE" = built-in German
};
