/*
 * Builds and runs the athlete list statement for Query1 from three pieces of state: whether a
 * group filter is on, the filter token, and the order clause. selectAll and selectGroup only
 * change that state, while DBGrid1TitleClick sets the order and then re-queries. Query1Sort opens
 * Query1 with sortedLines and then calls the requery callback; Query1NoSort opens the plain select
 * without filter or order.
 */
#include "storage/AthleteListQuery.h"

#include "storage/GroupToken.h"
#include "storage/TDataModule1.h"

AthleteListQuery::AthleteListQuery(TDataModule1 &data) : m_data(data) {}

void AthleteListQuery::selectAll()
{
    m_filterActive = false;
}

void AthleteListQuery::selectGroup(std::optional<int> groupId)
{
    if (groupId)
        m_filterToken = GroupToken::token(*groupId);
    m_filterActive = true;
}

QString AthleteListQuery::sqlQuoted(const QString &text)
{
    QString inner = text;
    // Doubling every single quote keeps the whole text one SQL literal: O'Brien becomes
    // 'O''Brien'.
    inner.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + inner + QLatin1Char('\'');
}

QString AthleteListQuery::filterLine(const QString &token)
{
    // The token is wrapped in % wildcards, so a token abc gives "where Gruppe like '%abc%'" and
    // matches it anywhere in the group string.
    return QStringLiteral("where Gruppe like %1").arg(sqlQuoted(QLatin1Char('%') + token + QLatin1Char('%')));
}

QStringList AthleteListQuery::sortedLines() const
{
    QStringList lines{QStringLiteral("select * from sportler")};
    if (m_filterActive)
        lines.append(filterLine(m_filterToken));
    lines.append(m_orderClause);
    return lines;
}

void AthleteListQuery::Query1Sort()
{
    // GRUPPEN names the groups from Query4: read the groups again first, so
    // a group another station added meanwhile is named too.
    if (m_data.Query4.Active()) {
        m_data.Query4.Close();
        m_data.Query4.Open();
    }
    DataCursor &q1 = m_data.Query1;
    q1.SQL.setLines(sortedLines()); // closes the cursor
    // Open does nothing on an active cursor; setLines has just closed it, so this runs the new
    // text.
    q1.Open();
    if (m_onRequeried)
        m_onRequeried();
}

void AthleteListQuery::Query1NoSort()
{
    DataCursor &q1 = m_data.Query1;
    q1.SQL.setLines({QStringLiteral("select * from sportler")});
    q1.Open();
}

void AthleteListQuery::DBGrid1TitleClick(int column)
{
    switch (column) {
    case 1: m_orderClause = QStringLiteral("order by Name"); break;
    case 2: m_orderClause = QStringLiteral("order by Vorname"); break;
    case 3: m_orderClause = QStringLiteral("order by Geb"); break;
    default: break;
    }
    Query1Sort();
}
