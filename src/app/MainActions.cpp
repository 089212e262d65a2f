/*
 * Creates the main window's commands as QActions owned by the window and named after their
 * members, and lays out the menu bar from them. modeAction maps a stored mode number to its menu
 * command. create must run once before modeAction or any member is used, since every member
 * pointer is set there. The five mode commands are checkable items of the Modus submenu under
 * Optionen, and the Export submenu's own action is kept as Exportieren. Five commands get no menu
 * entry: they are added to the window itself, without which their shortcuts would have no widget
 * and would never fire.
 */
#include "app/MainActions.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

// The object name makes each action findable by name. A given shortcut is limited to the owning
// window, so it fires only while that window is active.
QAction *command(QMainWindow *window, const char *name, const QString &text,
                 const QKeySequence &shortcut = QKeySequence())
{
    auto *action = new QAction(text, window);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    return action;
}

} // namespace

void MainActions::create(QMainWindow *w)
{
    aktSport = command(w, "aktSport", QObject::tr("&Aktuellen Sportler"));
    aktGroup = command(w, "aktGroup", QObject::tr("a&ktuelle Gruppe"));
    DirektDrucken = command(w, "DirektDrucken", QObject::tr("&Drucken"));
    VorschauDrucken = command(w, "VorschauDrucken", QObject::tr("D&ruckvorschau"));
    Beenden = command(w, "Beenden", QObject::tr("&Beenden"));
    SetUp = command(w, "SetUp", QObject::tr("&Setup"), QKeySequence(Qt::CTRL | Qt::Key_S));
    Wirbelo = command(w, "Wirbelo", QObject::tr("&Wirbelo"), QKeySequence(Qt::CTRL | Qt::Key_F1));
    NTGe = command(w, "NTGe", QObject::tr("&NTG-Messung"), QKeySequence(Qt::CTRL | Qt::Key_F2));
    CMJ_Aktion = command(w, "CMJ_Aktion", QObject::tr("&CMJ"), QKeySequence(Qt::CTRL | Qt::Key_F3));
    HinHer = command(w, "HinHer", QObject::tr("&Seitwärts springen"), QKeySequence(Qt::CTRL | Qt::Key_F4));
    Hopping = command(w, "Hopping", QObject::tr("&Hopping"), QKeySequence(Qt::CTRL | Qt::Key_F5));
    Neuer = command(w, "Neuer", QObject::tr("&Neuer Sportler"));
    AlleLoeschen = command(w, "AlleLoeschen", QObject::tr("&Alle Messungen löschen"));
    Messungloeschen = command(w, "Messungloeschen", QObject::tr("a&ktuelle Messung löschen"));
    PatLoeschen = command(w, "PatLoeschen", QObject::tr("&Sportler löschen"), QKeySequence(Qt::CTRL | Qt::Key_D));
    aendern = command(w, "aendern", QObject::tr("S&portler ändern"), QKeySequence(Qt::CTRL | Qt::Key_X));
    Suchen = command(w, "Suchen", QObject::tr("S&uchen"), QKeySequence(Qt::CTRL | Qt::Key_F));
    VollbildOptionen = command(w, "VollbildOptionen", QObject::tr("&Optionen"));
    VollBildAn = command(w, "VollBildAn", QObject::tr("&Aktivieren"));
    Info = command(w, "Info", QObject::tr("&Info"));
    // Sportler has the same text as Neuer in the Sportler menu but carries Ctrl+N, which Neuer
    // does not.
    Sportler = command(w, "Sportler", QObject::tr("&Neuer Sportler"), QKeySequence(Qt::CTRL | Qt::Key_N));
    // These commands use plain function keys and untranslated texts, because they are only added
    // to the window, never to a menu.
    ShowTab0 = command(w, "ShowTab0", QStringLiteral("ShowTab0"), QKeySequence(Qt::Key_F1));
    ShowTab1 = command(w, "ShowTab1", QStringLiteral("ShowTab1"), QKeySequence(Qt::Key_F2));
    ShowTab2 = command(w, "ShowTab2", QStringLiteral("ShowTab2"), QKeySequence(Qt::Key_F3));
    Action3 = command(w, "Action3", QStringLiteral("ShowTab4"), QKeySequence(Qt::Key_F4));

    // Only the five mode commands are checkable, so each can show a check mark in the Modus menu.
    for (QAction *a : {Wirbelo, NTGe, CMJ_Aktion, HinHer, Hopping})
        a->setCheckable(true);

    QMenuBar *bar = w->menuBar();
    QMenu *datei = bar->addMenu(QObject::tr("&Datei"));
    QMenu *exportMenu = datei->addMenu(QObject::tr("&Exportieren"));
    exportMenu->addAction(aktSport);
    exportMenu->addAction(aktGroup);
    // Exportieren is the submenu's own action rather than a command. Holding it lets the whole
    // Export submenu be enabled or disabled as one entry.
    Exportieren = exportMenu->menuAction();
    Exportieren->setObjectName(QStringLiteral("Exportieren"));
    QMenu *drucken = datei->addMenu(QObject::tr("&Drucken"));
    drucken->addAction(DirektDrucken);
    drucken->addAction(VorschauDrucken);
    datei->addSeparator();
    datei->addAction(Beenden);

    QMenu *optionen = bar->addMenu(QObject::tr("&Optionen"));
    optionen->addAction(SetUp);
    QMenu *modus = optionen->addMenu(QObject::tr("&Modus"));
    for (QAction *a : {Wirbelo, NTGe, CMJ_Aktion, HinHer, Hopping})
        modus->addAction(a);

    QMenu *sportler = bar->addMenu(QObject::tr("&Sportler"));
    sportler->addAction(Neuer);
    sportler->addAction(AlleLoeschen);
    sportler->addAction(Messungloeschen);
    sportler->addAction(PatLoeschen);
    sportler->addAction(aendern);
    sportler->addAction(Suchen);

    QMenu *vollbild = bar->addMenu(QObject::tr("&Vollbild"));
    vollbild->addAction(VollbildOptionen);
    vollbild->addAction(VollBildAn);

    // Info is added straight to the bar, so it is a top-level entry that triggers without opening
    // a menu.
    bar->addAction(Info);

    // Commands reached by their shortcut only.
    w->addActions({Sportler, ShowTab0, ShowTab1, ShowTab2, Action3});
}

QAction *MainActions::modeAction(int mode) const
{
    // Mode 3 gets no command of its own, and neither does any number outside 1..6: those return
    // nullptr, which the caller must check before use.
    switch (mode) {
    case 1: return Wirbelo;
    case 2: return NTGe;
    case 4: return HinHer;
    case 5: return CMJ_Aktion;
    case 6: return Hopping;
    default: return nullptr;
    }
}
