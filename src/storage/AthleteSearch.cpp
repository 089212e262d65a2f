/*
 * Keeps the search text between calls: findFirst stores it and scans from the first row, and
 * findNext reuses it from the row after the current one. Both go through scan, which walks the
 * data module's Query1.
 */
#include "storage/AthleteSearch.h"

#include "storage/CursorHook.h"
#include "storage/TDataModule1.h"

#include <QCoreApplication>

AthleteSearch::AthleteSearch(TDataModule1 &data) : m_data(data) {}

QString AthleteSearch::noMoreMatchesMessage()
{
    return QCoreApplication::translate("AthleteSearch",
                                       "Die Datenbank wurde durchsucht. Keine weiteren Einträge gefunden");
}

bool AthleteSearch::findFirst(const QString &text)
{
    m_text = text;
    return scan(true);
}

bool AthleteSearch::findNext()
{
    return scan(false);
}

bool AthleteSearch::scan(bool fromFirst)
{
    DataCursor &q1 = m_data.Query1;
    if (!q1.Active())
        return false;
    // The current athlete's ID is noted before moving so that a fruitless scan can return to it;
    // with no current row nothing is noted and the cursor stays where the scan ended.
    const QVariant before = q1.RecNo() >= 0 ? q1.FieldByName(QStringLiteral("ID")).value() : QVariant();
    bool found = false;
    {
        DetachedHook detached(q1.AfterScroll);
        if (fromFirst)
            q1.First();
        else
            q1.Next();
        while (!q1.Eof()) {
            if (q1.FieldByName(QStringLiteral("Name")).AsString() == m_text
                || q1.FieldByName(QStringLiteral("Vorname")).AsString() == m_text) {
                found = true;
                break;
            }
            q1.Next();
        }
        // Locate runs while the handler is still detached, so going back to the earlier athlete
        // reloads nothing.
        if (!found && !before.isNull())
            q1.Locate(QStringLiteral("ID"), before);
    }
    // This runs only after the guard has restored the hook, so the handler fires once, for the
    // match.
    if (found)
        q1.AfterScroll.run();
    return found;
}
