/*
 * Chooses the hint texts from the start situation, checking causes in a fixed order: no database,
 * then an empty filtered group, then no athletes at all. resultAreaText adds a last case for an
 * athlete with no measurement in the chosen test. Both functions share the first three checks, so
 * the hint and the button tooltip name the same cause.
 */
#include "app/StartHint.h"

#include <QCoreApplication>

namespace {
// These are free functions with no QObject, so this local tr supplies "StartHint" as the
// translation context.
QString tr(const char *text)
{
    return QCoreApplication::translate("StartHint", text);
}
} // namespace

QString StartHint::resultAreaText(const StartSituation &s)
{
    if (!s.database)
        return tr("Die Datenbank ist nicht geöffnet, daher kann nicht gemessen werden.");
    // This case is checked before the plain no-athletes case, so an empty group is not mistaken
    // for an empty database.
    if (!s.athletes && s.groupFiltered)
        return tr("In der gewählten Gruppe ist kein Sportler.<br>"
                  "Unter „Auswahl“ „alle“ wählen oder mit <b>Strg+N</b> einen Sportler anlegen.");
    if (!s.athletes)
        return tr("<b>So beginnt die erste Messung:</b><br><br>"
                  "1. Einen Sportler anlegen: <b>Strg+N</b><br>"
                  "2. Den Test wählen: <b>Optionen → Modus</b><br>"
                  "3. Die Messung starten: <b>Enter</b> oder „Messung starten“<br><br>"
                  "Die Ergebnisse erscheinen hier.");
    // The hint for an athlete with no measurement in the selected test; a modeName of "NTG", for
    // example, appears as „NTG“ in the text.
    return tr("Noch keine Messung „%1“ für diesen Sportler.<br><br>"
              "Einen anderen Test wählen: <b>Optionen → Modus</b><br>"
              "Die Messung starten: <b>Enter</b> oder „Messung starten“<br><br>"
              "Die Ergebnisse erscheinen hier.")
        .arg(s.modeName);
}

QString StartHint::startBlockedReason(const StartSituation &s)
{
    if (!s.database)
        return tr("Keine Datenbank geöffnet.");
    if (!s.athletes && s.groupFiltered)
        return tr("Kein Sportler in der gewählten Gruppe.");
    if (!s.athletes)
        return tr("Zuerst einen Sportler anlegen (Strg+N).");
    // An empty result means nothing here blocks the start.
    return QString();
}
