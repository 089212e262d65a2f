#pragma once
// The athlete search over the current athlete list (within the group filter
// and in the current order): an athlete matches when its Name or Vorname
// equals the search text exactly (whole value, case-sensitive).
//
// The scan walks Query1 with the athlete-row handler detached, so passing
// over other athletes reloads no measurements. A match attaches the handler
// again and runs it for the matched athlete. Without a match the handler is
// attached again without running, and the athlete that was current before
// the search becomes current again, so the list and the measurement side
// keep showing the same athlete.

#include <QString>

class TDataModule1;

class AthleteSearch {
public:
    explicit AthleteSearch(TDataModule1 &data);

    // Scan from the first athlete; the text becomes the search text.
    bool findFirst(const QString &text);
    // Scan from the athlete after the current one with the same text.
    bool findNext();

    QString searchText() const { return m_text; }

    // Shown when a scan passes the last athlete.
    static QString noMoreMatchesMessage();

private:
    bool scan(bool fromFirst);

    TDataModule1 &m_data;
    QString m_text;
};
