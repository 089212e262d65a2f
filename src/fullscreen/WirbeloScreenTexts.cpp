/*
 * Builds the three text rows of the mode-1 screen from the screen state and the current values,
 * through translatable line templates. remaining splits a time left into whole seconds and
 * two-digit hundredths, rounded to hundredths first. Countdown time counts from the measurement
 * start, and exercise time from the end of the countdown.
 */
#include "fullscreen/WirbeloScreenTexts.h"

#include "fullscreen/ScreenGeometry.h"

#include <QCoreApplication>

namespace WirbeloScreenTexts {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("WirbeloScreenTexts", text);
}

QString twoDigits(int value)
{
    // Zero-padded to two digits: 7 gives "07".
    return QString::asprintf("%2.2d", value);
}

// "Start in %d:%2.2d Sek."
QString startLine(int seconds, int hundredths)
{
    // Seconds stay unpadded here: "Start in 3:05 Sek.".
    return tr("Start in %1:%2 Sek.").arg(seconds).arg(twoDigits(hundredths));
}

// "Zeit: %2.2d:%2.2d Sek."
QString timeLine(int seconds, int hundredths)
{
    return tr("Zeit: %1:%2 Sek.").arg(twoDigits(seconds), twoDigits(hundredths));
}

// "%d Wirbs"
QString countLine(int count)
{
    return tr("%1 Wirbs").arg(count);
}

} // namespace

SecondsHundredths remaining(long long remainingMs)
{
    if (remainingMs <= 0)
        return {};
    // 1234 ms gives 123.4 hundredths, rounded to 123, so 1 second and 23 hundredths.
    const int total = ScreenGeometry::roundHalfEven(remainingMs / 10.0);
    return {total / 100, total % 100};
}

std::array<QString, 3> rows(int state, const WirbeloScreenValues &v)
{
    switch (state) {
    case Idle:
        return {startLine(v.CountDown, 0), timeLine(v.Sekunden, 0), countLine(0)};
    case Countdown: {
        const SecondsHundredths r = remaining(v.runCountdown * 1000LL - v.sinceStartMs);
        return {startLine(r.seconds, r.hundredths), timeLine(v.Sekunden, 0), countLine(0)};
    }
    case Running: {
        // With countdown 3 s, exercise 5 s and 4500 ms since the start: 5000 − 1500 = 3500 ms
        // left, shown as 03:50.
        const SecondsHundredths r = remaining(v.Sekunden * 1000LL - (v.sinceStartMs - v.runCountdown * 1000LL));
        return {QString(), timeLine(r.seconds, r.hundredths), countLine(v.contactCount)};
    }
    case Finished:
        return {QString(), timeLine(0, 0), countLine(v.contactCount)};
    case Preview:
        return {startLine(v.CountDown, 0), timeLine(0, 0), countLine(0)};
    default:
        // Unknown states give three empty strings.
        return {};
    }
}

} // namespace WirbeloScreenTexts
