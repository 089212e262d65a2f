#pragma once
// The athlete list query (Query1): "select * from sportler", the group filter
// and the order clause, line by line.
//
// The group filter is written from the group's number only; no text typed by
// the operator ever becomes part of the statement.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class TDataModule1;

class AthleteListQuery {
public:
    explicit AthleteListQuery(TDataModule1 &data);

    // The order clause, "order by Name" from start-up on.
    QString orderClause() const { return m_orderClause; }

    // The group selector shows "alle": no where line.
    void selectAll();
    // The group selector shows a group: its token becomes the filter token
    // (a group that was not found keeps the previous token).
    void selectGroup(std::optional<int> groupId);
    bool filterActive() const { return m_filterActive; }
    QString filterToken() const { return m_filterToken; }

    // The text Query1Sort gives Query1.
    QStringList sortedLines() const;
    // Format("where Gruppe like %s") with "%" + token + "%" quoted in the SQL manner.
    static QString filterLine(const QString &token);
    // Enclosed in single quotes, inner single quotes doubled.
    static QString sqlQuoted(const QString &text);

    // Re-query with filter and order; the first athlete becomes current and
    // the athlete-row handler runs (when attached).
    void Query1Sort();
    // Re-query as "select * from sportler" (before an athlete is stored).
    void Query1NoSort();
    // Column counted from 0: 1 Name, 2 Vorname, 3 Geb; others keep the order.
    void DBGrid1TitleClick(int column);

    // Runs after every Query1Sort (the main window refills its grid).
    void setOnRequeried(std::function<void()> fn) { m_onRequeried = std::move(fn); }

private:
    TDataModule1 &m_data;
    QString m_orderClause = QStringLiteral("order by Name");
    QString m_filterToken;
    bool m_filterActive = false;
    std::function<void()> m_onRequeried;
};
