/*
 * Holds one constant row per mode and looks rows up by mode number, so every per-mode caption,
 * panel, report and export choice comes from a single table. The caption fields stay untranslated
 * in the table and are translated in the "ModeTable" context only when windowTitle, listCaption or
 * reportTitle is called. A number that knownMode rejects falls back to the NtgSingle row.
 */
#include "presentation/ModeTable.h"

#include <iterator>

namespace {

// The texts are translated where they are used (ModeTable::windowTitle etc.).
constexpr ModeRow Rows[] = {
    {Mode::Wirbelo, QT_TRANSLATE_NOOP("ModeTable", "Wirbelo"), "", QT_TRANSLATE_NOOP("ModeTable", "Wirbelo"),
     ListKind::Wirbelo, ResultPanel::WirbeloPages, true, false, false, true, true, ReportKind::Wirbelo,
     ExportKind::Wirbelo},
    {Mode::NtgSingle, QT_TRANSLATE_NOOP("ModeTable", "NTG"), QT_TRANSLATE_NOOP("ModeTable", "NTG - Messung"),
     QT_TRANSLATE_NOOP("ModeTable", "NTG"), ListKind::Ntg, ResultPanel::Ntg, false, true, false, true, true,
     ReportKind::Ntg, ExportKind::Ntg},
    {Mode::NtgSeries, QT_TRANSLATE_NOOP("ModeTable", "NTG"), QT_TRANSLATE_NOOP("ModeTable", "NTG - Messung"),
     QT_TRANSLATE_NOOP("ModeTable", "NTG"), ListKind::Ntg, ResultPanel::Ntg, false, true, false, false, false,
     ReportKind::Ntg, ExportKind::Ntg},
    {Mode::Sideways, QT_TRANSLATE_NOOP("ModeTable", "Seitwärts springen"),
     QT_TRANSLATE_NOOP("ModeTable", "Seitwärts springen"), QT_TRANSLATE_NOOP("ModeTable", "Seitwärts springen"),
     ListKind::Sideways, ResultPanel::Sideways, true, false, false, false, true, ReportKind::Sideways,
     ExportKind::Sideways},
    {Mode::Cmj, QT_TRANSLATE_NOOP("ModeTable", "CMJ"), QT_TRANSLATE_NOOP("ModeTable", "CMJ"),
     QT_TRANSLATE_NOOP("ModeTable", "CMJ"), ListKind::Cmj, ResultPanel::Cmj, false, false, false, false, true,
     ReportKind::Cmj, ExportKind::Cmj},
    {Mode::Hopping, QT_TRANSLATE_NOOP("ModeTable", "Hopping"), QT_TRANSLATE_NOOP("ModeTable", "Hopping"),
     QT_TRANSLATE_NOOP("ModeTable", "NTG (Hopping)"), ListKind::Ntg, ResultPanel::Ntg, false, true, true, false,
     true, ReportKind::Ntg, ExportKind::Ntg},
};

} // namespace

const ModeRow &ModeTable::row(Mode mode)
{
    const std::optional<Mode> known = knownMode(modeNumber(mode));
    // The index is the mode number minus one, so Rows must list the modes in number order: number
    // 1 reads Rows[0] and number 6 reads Rows[5].
    return Rows[known ? modeNumber(*known) - 1 : modeNumber(Mode::NtgSingle) - 1];
}

// begin and end expose the whole table, so callers can loop over every mode's row with a
// range-for.
const ModeRow *ModeTable::begin() { return std::begin(Rows); }
const ModeRow *ModeTable::end() { return std::end(Rows); }

// tr uses the same "ModeTable" context that QT_TRANSLATE_NOOP marked, so the stored text finds its
// translation.
QString ModeTable::windowTitle(Mode mode) { return tr(row(mode).windowTitle); }

QString ModeTable::listCaption(Mode mode)
{
    const char *caption = row(mode).listCaption;
    // An empty caption, as in the Wirbelo row, returns an empty QString without calling tr.
    return *caption ? tr(caption) : QString();
}

QString ModeTable::reportTitle(Mode mode) { return tr(row(mode).reportTitle); }
