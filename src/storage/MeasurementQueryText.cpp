/*
 * Builds the Query2 texts as lists of lines. Each starts with the units table and the athlete
 * filter; the list and reset variants then add modeLine, while the reopen variant uses its own
 * coarser mode line.
 */
#include "storage/MeasurementQueryText.h"

namespace MeasurementQueryText {

QString modeLine(int mode)
{
    switch (mode) {
    case 1:
        return QStringLiteral("and Nummer = 1");
    case 2:
    case 3:
        // Modes 2 and 3 are listed together, matching Nummer 2 or 3.
        return QStringLiteral("and (Nummer > 1) and (Nummer < 4)");
    default:
        // Modes 4 to 6, and any other number, filter on that exact Nummer; for example, mode 5
        // gives "and Nummer = 5".
        return QStringLiteral("and Nummer = %1").arg(mode);
    }
}

QStringList listVariant(long long athleteId, int mode)
{
    return {QStringLiteral("select * from units"), QStringLiteral("where REF_ID = %1").arg(athleteId),
            modeLine(mode), QStringLiteral("order by Datum DESC")};
}

QStringList resetVariant(long long athleteId, int mode)
{
    return {QStringLiteral("select * from units"), QStringLiteral("where REF_ID = %1").arg(athleteId),
            modeLine(mode)};
}

QStringList reopenVariant(long long athleteId, int mode)
{
    return {QStringLiteral("select * from units"), QStringLiteral("where REF_ID = %1").arg(athleteId),
            mode == 1 ? QStringLiteral("and Nummer = 1") : QStringLiteral("and Nummer > 1"),
            QStringLiteral("order by Datum DESC")};
}

} // namespace MeasurementQueryText
