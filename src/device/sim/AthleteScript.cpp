/*
 * Builds, orders and prints the simulated athlete's time line. parse reads the text line by line
 * and gives up on the whole text at the first bad line; add and sort keep the events in time
 * order. toText writes them back in the same format.
 */
#include "device/sim/AthleteScript.h"

#include "device/TimerRecord.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

void AthleteScript::add(double time, int channel, bool pressed)
{
    events.append(ScriptEvent{time, channel, pressed});
}

void AthleteScript::sort()
{
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent &a, const ScriptEvent &b) { return a.time < b.time; });
}

double AthleteScript::maxTime()
{
    // A record carries up to 65535 * 65535 + 65534 ticks (Ueber is 16 bits),
    // but the host sums them as a signed 32-bit value: later times would
    // reach it as negative ones.
    const double recordLimit = 65535.0 * 65535.0 + 65534.0;
    const double hostLimit = double(std::numeric_limits<int32_t>::max());
    // The host limit is the smaller one: 2147483647 / 57600 gives about 37283 seconds, roughly ten
    // hours.
    return std::min(recordLimit, hostLimit) / TimerRecord::TicksPerSecond;
}

AthleteScript AthleteScript::parse(const QString &text, QString *error)
{
    AthleteScript script;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        // Everything from the first # on is dropped, so a line holding only a comment becomes
        // empty and is skipped.
        const int hash = line.indexOf(QLatin1Char('#'));
        if (hash >= 0)
            line.truncate(hash);
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        // An empty script is returned, so one bad line discards the events already read; the
        // message counts lines from 1.
        auto fail = [&](const QString &why) {
            if (error)
                *error = QStringLiteral("line %1: %2").arg(i + 1).arg(why);
            return AthleteScript();
        };
        // Splitting after trimming means runs of spaces or tabs between fields still give exactly
        // three fields.
        const QStringList f = line.split(QRegularExpression(QStringLiteral("\\s+")));
        if (f.size() != 3)
            return fail(QStringLiteral("expected \"<seconds> <channel> pressed|free\", got \"%1\"").arg(line));
        bool ok = false;
        const double t = f.at(0).toDouble(&ok);
        if (!ok || !std::isfinite(t))
            return fail(QStringLiteral("\"%1\" is not a time in seconds").arg(f.at(0)));
        if (t < 0 || t > maxTime())
            return fail(QStringLiteral("time %1 is outside 0 to %2 seconds").arg(f.at(0)).arg(maxTime(), 0, 'f', 0));
        const int channel = f.at(1).toInt(&ok);
        if (!ok || (channel != 1 && channel != 2))
            return fail(QStringLiteral("channel must be 1 or 2, got \"%1\"").arg(f.at(1)));
        // Lowering the case accepts PRESSED or Free as well.
        const QString state = f.at(2).toLower();
        if (state != QLatin1String("pressed") && state != QLatin1String("free"))
            return fail(QStringLiteral("state must be pressed or free, got \"%1\"").arg(f.at(2)));
        script.add(t, channel, state == QLatin1String("pressed"));
    }
    // Sorting once at the end lets the text list events in any order.
    script.sort();
    // Cleared on success so a message from an earlier call does not remain.
    if (error)
        error->clear();
    return script;
}

QString AthleteScript::toText() const
{
    QString out;
    for (const ScriptEvent &e : events)
        out += QStringLiteral("%1 %2 %3\n")
                   .arg(e.time, 0, 'f', 3)
                   .arg(e.channel)
                   .arg(e.pressed ? QStringLiteral("pressed") : QStringLiteral("free"));
    return out;
}
