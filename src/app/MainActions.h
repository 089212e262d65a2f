#pragma once
// The commands of the main window and its menu bar. Commands without a menu
// entry are added to the window so their shortcuts work.

#include <QObject>

class QAction;
class QMainWindow;
class QMenuBar;

struct MainActions {
    // "&Datei"
    QAction *aktSport = nullptr;
    QAction *aktGroup = nullptr;
    QAction *DirektDrucken = nullptr;
    QAction *VorschauDrucken = nullptr;
    QAction *Beenden = nullptr;
    // "&Optionen"
    QAction *SetUp = nullptr;
    QAction *Wirbelo = nullptr;
    QAction *NTGe = nullptr;
    QAction *CMJ_Aktion = nullptr;
    QAction *HinHer = nullptr;
    QAction *Hopping = nullptr;
    // "&Sportler"
    QAction *Neuer = nullptr;
    QAction *AlleLoeschen = nullptr;
    QAction *Messungloeschen = nullptr;
    QAction *PatLoeschen = nullptr;
    QAction *aendern = nullptr;
    QAction *Suchen = nullptr;
    // "&Vollbild"
    QAction *VollbildOptionen = nullptr;
    QAction *VollBildAn = nullptr;
    // "&Info"
    QAction *Info = nullptr;
    // Shortcut only.
    QAction *Sportler = nullptr;
    QAction *ShowTab0 = nullptr;
    QAction *ShowTab1 = nullptr;
    QAction *ShowTab2 = nullptr;
    QAction *Action3 = nullptr;
    // The export submenu as a whole ("&Exportieren").
    QAction *Exportieren = nullptr;

    // Creates every command with its text and shortcut, and the menu bar.
    void create(QMainWindow *window);
    // The five mode commands in mode-number order (none for mode 3).
    QAction *modeAction(int mode) const;
};
