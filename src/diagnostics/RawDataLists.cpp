/*
 * Builds the captions and cell texts of the raw data viewer's lists from the record and phase
 * vectors, one function pair per list. Each row builder returns ListRow values whose caption fills
 * the first column and whose subItems fill the rest, so every row has as many cells as the caption
 * list of the same list: ten for records, eight per channel, five for merged contacts, four for
 * phases and three for sideways entries. overall and time turn a record's counter fields into
 * ticks and seconds; recordRows uses them here, and the timeline uses time as well. The functions
 * keep no state, and the locale only changes how NumberFormat writes the numbers.
 */
#include "diagnostics/RawDataLists.h"

#include "evaluation/NumberFormat.h"

namespace RawDataLists {

QStringList recordColumns()
{
    // The order must match the cells recordRows writes: caption first, then the seven raw fields,
    // then Overall and Time.
    return {QStringLiteral("Caption"), QStringLiteral("TimerL"), QStringLiteral("TimerH"),
            QStringLiteral("Ueber"), QStringLiteral("Int_"), QStringLiteral("Port"),
            QStringLiteral("Ende"), QStringLiteral("Tot"), QStringLiteral("Overall"), QStringLiteral("Time")};
}

QStringList channelColumns(int channel)
{
    // The channels differ only in the case of the fourth caption; any channel value other than 2
    // gets channel 1's captions.
    return {QStringLiteral("Start(Stuetz)"), QStringLiteral("Stop(Stuetz)"), QStringLiteral("Dauer"),
            channel == 2 ? QStringLiteral("Tag(stuetz)") : QStringLiteral("Tag(Stuetz)"),
            QStringLiteral("Start(Flug)"), QStringLiteral("Stop(Flug)"), QStringLiteral("Dauer"),
            QStringLiteral("Tag(Flug)")};
}

QStringList allContactColumns()
{
    return {QStringLiteral("Start(Stuetz)"), QStringLiteral("Stop(Stuetz)"), QStringLiteral("Dauer"),
            QStringLiteral("Chan"), QStringLiteral("Tag")};
}

QStringList phaseColumns()
{
    return {QStringLiteral("Start"), QStringLiteral("Stop"), QStringLiteral("Time"), QStringLiteral("Tag")};
}

QStringList sidewaysColumns()
{
    return {QStringLiteral("Nummer"), QStringLiteral("Start(Stuetz)"), QStringLiteral("Stop(Stuetz)")};
}

// Example: TimerL 10, TimerH 2, Ueber 1 gives 10 + 512 + 65535 = 66057 ticks.
quint32 overall(const _Timer &r)
{
    // At most 255 + 256 * 255 + 65535 * 65535, which fits 32 bits unsigned.
    return quint32(r.TimerL) + 256u * quint32(r.TimerH) + 65535u * quint32(r.Ueber);
}

double time(const _Timer &r)
{
    // The division is done in double, so the seconds keep their fraction.
    return double(overall(r)) / TimerRecord::TicksPerSecond;
}

std::vector<ListRow> recordRows(const std::vector<_Timer> &records, const QLocale &locale)
{
    std::vector<ListRow> rows;
    rows.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        const _Timer &r = records[i];
        ListRow row;
        // The caption is the record's 0-based position in the vector.
        row.caption = QString::number(i);
        // The Int_ cell ends up at subItems index 3, which is where recordRowColour reads it.
        row.subItems << QString::number(r.TimerL) << QString::number(r.TimerH) << QString::number(r.Ueber)
                     << QString::number(r.Int_) << QString::number(r.Port) << QString::number(r.Ende)
                     << QString::number(r.Tot) << QString::number(overall(r))
                     << NumberFormat::general(time(r), locale);
        rows.push_back(row);
    }
    return rows;
}

QColor recordRowColour(const ListRow &row)
{
    // subItems 0 to 3 are TimerL, TimerH, Ueber and Int_. The size check covers rows with fewer
    // cells; such rows, and any Int_ other than "1", get the second colour.
    const bool channel1 = row.subItems.size() > 3 && row.subItems[3] == QLatin1String("1");
    return channel1 ? QColor(166, 202, 240) : QColor(192, 220, 192);
}

std::vector<ListRow> channelRows(const std::vector<Runter_> &contacts, const std::vector<Hoch_> &lifts,
                                 const QLocale &locale)
{
    // Contact and lift times share one format: NumberFormat::F with both precision arguments set
    // to 3.
    auto f3 = [&](double v) { return NumberFormat::F(v, 3, 3, locale); };
    std::vector<ListRow> rows;
    // The result has as many rows as the longer of the two vectors.
    rows.reserve(std::max(contacts.size(), lifts.size()));
    for (const Runter_ &k : contacts) {
        ListRow row;
        row.caption = f3(k.Start);
        // A contact fills the caption and subItems 0 to 2. The four empty cells at 3 to 6 are the
        // slots for lift i.
        row.subItems << f3(k.Stop) << f3(k.Time) << QString::number(k.Tag) << QString() << QString()
                     << QString() << QString();
        rows.push_back(row);
    }
    for (size_t i = 0; i < lifts.size(); ++i) {
        // i grows by one and rows grows by at most one, so rows[i] is valid afterwards. Example:
        // with 2 contacts and 3 lifts, row 2 is added with an empty caption and gets only lift
        // cells.
        if (i >= rows.size()) {
            ListRow empty;
            empty.subItems << QString() << QString() << QString() << QString() << QString() << QString()
                           << QString();
            rows.push_back(empty);
        }
        // Contacts that have no matching lift keep empty lift cells.
        QStringList &cells = rows[i].subItems;
        cells[3] = f3(lifts[i].Start);
        cells[4] = f3(lifts[i].Stop);
        cells[5] = f3(lifts[i].Time);
        cells[6] = QString::number(lifts[i].Tag);
    }
    return rows;
}

std::vector<ListRow> supportRows(const std::vector<Hoch_> &phases, const QLocale &locale)
{
    std::vector<ListRow> rows;
    rows.reserve(phases.size());
    for (const Hoch_ &p : phases) {
        ListRow row;
        // Support phases use the general format, not the three-decimal one of the channel lists.
        row.caption = NumberFormat::general(p.Start, locale);
        row.subItems << NumberFormat::general(p.Stop, locale) << NumberFormat::general(p.Time, locale)
                     << QString::number(p.Tag);
        rows.push_back(row);
    }
    return rows;
}

std::vector<ListRow> allContactRows(const std::vector<Runter_Ex> &contacts, const QLocale &locale)
{
    auto f5 = [&](double v) { return NumberFormat::F(v, 5, 5, locale); };
    std::vector<ListRow> rows;
    rows.reserve(contacts.size());
    for (const Runter_Ex &k : contacts) {
        ListRow row;
        row.caption = f5(k.Start);
        // Chan and Tag are written as five-decimal numbers, like the times.
        row.subItems << f5(k.Stop) << f5(k.Time) << f5(k.Chan) << f5(k.Tag);
        rows.push_back(row);
    }
    return rows;
}

std::vector<ListRow> sidewaysRows(const std::vector<SprungData> &entries, const QLocale &locale)
{
    std::vector<ListRow> rows;
    // Writing i + 1 < size instead of i < size - 1 avoids wrapping on an empty vector. The last
    // entry is left out: 4 entries give rows captioned 1 to 3.
    for (size_t i = 0; i + 1 < entries.size(); ++i) {
        ListRow row;
        row.caption = QString::number(i + 1);
        // Start and Stop are written with two fixed decimals.
        row.subItems << NumberFormat::fixed(entries[i].Start, 2, 2, locale)
                     << NumberFormat::fixed(entries[i].Stop, 2, 2, locale);
        rows.push_back(row);
    }
    return rows;
}

} // namespace RawDataLists
