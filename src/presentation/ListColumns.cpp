/*
 * Holds the fixed column table of each list kind, built from the col helper, plus the font size
 * and grid-line setting of each kind. Each call builds a new list with translated captions.
 */
#include "presentation/ListColumns.h"

namespace {
constexpr Qt::Alignment Left = Qt::AlignLeft;
constexpr Qt::Alignment Centre = Qt::AlignHCenter;

// The defaults are centred, caption width, no sample and not filling; sampleExtra is not set here,
// so it keeps the struct's 50.
ListColumnSpec col(const QString &caption, Qt::Alignment a = Centre, int width = -1, const QString &sample = {},
                   bool fillsRest = false)
{
    ListColumnSpec c;
    c.caption = caption;
    c.alignment = a;
    c.widthHint = width;
    c.sample = sample;
    c.fillsRest = fillsRest;
    return c;
}
} // namespace

QList<ListColumnSpec> ListColumns::columns(ListKind kind)
{
    switch (kind) {
    case ListKind::Wirbelo:
        // 13 columns: the samples are padded with spaces, making the columns wider than their
        // text; Notiz has a fixed 300 px, and the two last columns have width 0 and are hidden.
        return {col(tr("Datum"), Left, -1, QStringLiteral(" 12.12.2000 12:22:22 ")),
                col(tr("Dauer"), Centre, -1, QStringLiteral(" Dauer ")),
                col(tr("Max Hz"), Centre, -1, QStringLiteral(" MAX Hz ")),
                col(tr("Ø Freq"), Centre, -1, QStringLiteral(" Ø Freq ")),
                col(tr("Kon-Li (ms)"), Centre, -1, QStringLiteral(" Kon-Li (ms) ")),
                col(tr("Kon-Re (ms)"), Centre, -1, QStringLiteral(" Kon-Re (ms) ")),
                col(tr("Hub-Li (ms)"), Centre, -1, QStringLiteral(" Hub-Li (ms) ")),
                col(tr("Hub-Re (ms)"), Centre, -1, QStringLiteral(" Hub-Re (ms) ")),
                col(tr("Koeff"), Centre, -1, QStringLiteral(" Koeff ")),
                col(tr("Kontakte"), Centre, -1, QStringLiteral(" Kontakte ")),
                col(tr("Notiz"), Centre, 300),
                col(QString(), Centre, 0),
                col(QString(), Centre, 0)};
    case ListKind::Frequency:
        // The frequency list has no samples, only fixed widths of 40, 100 and 75 px.
        return {col(tr("Nr."), Left, 40), col(tr("Position"), Centre, 100), col(tr("Frequenz"), Centre, 75)};
    case ListKind::Ntg:
        // Notiz takes the remaining width, and the last column has width 0 and is hidden.
        return {col(tr("Nr."), Left, 30),
                col(tr("Datum"), Centre, -1, QStringLiteral("88.88.8888")),
                col(tr("Uhrzeit"), Centre, -1, QStringLiteral("88:88:88")),
                col(tr("Stützzeit (ms)"), Centre, 100, QStringLiteral("Stützzeit")),
                col(tr("Stützzeit-Links (ms)"), Centre, -1, QStringLiteral("Stützzeit(links)")),
                col(tr("Stützzeit-Rechts (ms)"), Centre, -1, QStringLiteral("Stützzeit(rechts)")),
                col(tr("Flugzeit (ms)"), Centre, 65, QStringLiteral("Flugzeit")),
                col(tr("Effizienz"), Centre, 65, QStringLiteral("Effizienz")),
                col(tr("Sprunghöhe (cm)"), Centre, -1, QStringLiteral("Sprunghöhe")),
                col(tr("Notiz"), Left, -1, {}, true),
                col(QString(), Centre, 0)};
    case ListKind::Jumps:
        // The last column's caption "inCalc" is not passed through tr(); with width 0 it is
        // hidden.
        return {col(tr("Anzahl"), Left),
                col(tr("Stützzeit (ms)"), Centre, -1, QStringLiteral("Kontaktzeit")),
                col(tr("Flugzeit (ms)"), Centre, -1, QStringLiteral("HubZeit")),
                col(tr("Effizienz"), Centre, -1, QStringLiteral("Effizienz")),
                col(tr("Sprunghöhe (cm)"), Centre, -1, QStringLiteral("Flughöhe")),
                col(tr("Stützzeit-links (ms)"), Centre, -1, QStringLiteral("Stützzeit(links)")),
                col(tr("Stützzeit-rechts (ms)"), Centre, -1, QStringLiteral("Stützzeit(links)")),
                col(QStringLiteral("inCalc"), Centre, 0)};
    case ListKind::HoppingAverages:
        // Apart from the left-aligned first column, every column uses all the defaults: centred,
        // caption width, no sample.
        return {col(tr("Anzahl"), Left),          col(tr("Ø Stützzeit (ms)")),
                col(tr("Ø Flugzeit (ms)")),       col(tr("Ø Effizienz")),
                col(tr("Ø Sprunghöhe (cm)")),     col(tr("Ø Stützzeit-links (ms)")),
                col(tr("Ø Stützzeit-rechts (ms)"))};
    case ListKind::Sideways:
        // The hidden last column is captioned "ID" without translation; Notiz fills the remaining
        // width.
        return {col(tr("Nr."), Left, 30, QStringLiteral("10000")),
                col(tr("Datum"), Centre, -1, QStringLiteral("88.88.8888")),
                col(tr("Uhrzeit"), Centre, -1, QStringLiteral("88:88:88")),
                col(tr("Kontakte"), Centre, 100, QStringLiteral("1000")),
                col(tr("Ø Stützzeit-Links (ms)"), Centre, -1, QStringLiteral("Ø Stützzeit (links)")),
                col(tr("Ø Stützzeit-Rechts (ms)"), Centre, 65, QStringLiteral("Ø Stützzeit (links)")),
                col(tr("Ø Flugzeit (ms)"), Centre, 65, QStringLiteral("Ø Flugzeit  (links)")),
                col(tr("Notiz"), Left, -1, {}, true),
                col(QStringLiteral("ID"), Centre, 0)};
    // Six shown columns and one hidden one; Notizen fills the remaining width.
    case ListKind::Cmj:
        return {col(tr("Nr."), Left, 30, QStringLiteral("10000")),
                col(tr("Datum"), Centre, -1, QStringLiteral("88.88.8888")),
                col(tr("Uhrzeit"), Centre, -1, QStringLiteral("88:88:88")),
                col(tr("Flugzeit (ms)"), Centre, 65, QStringLiteral("Flugzeit (ms)")),
                col(tr("Flughöhe (cm)"), Centre, -1, QStringLiteral("Flughöhe (cm)")),
                col(tr("Notizen"), Left, -1, {}, true),
                col(QString(), Centre, 0)};
    }
    // Reached only for a value outside the enumerators, which gets no columns.
    return {};
}

int ListColumns::fontPixels(ListKind kind)
{
    // 15 px for the mode-1 list, 13 px for every other kind.
    return kind == ListKind::Wirbelo ? 15 : 13;
}

bool ListColumns::gridLines(ListKind kind)
{
    // Only the frequency list and the averages row are drawn without grid lines.
    return kind != ListKind::Frequency && kind != ListKind::HoppingAverages;
}
