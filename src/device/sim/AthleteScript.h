#pragma once
// What the simulated athlete does on the mats: a time line of contact
// changes, in seconds since the start command. As text, one event a line:
//
//     # comment
//     0.300 1 pressed
//     0.380 1 free
//
// channel 1 is mat 1 (left foot), channel 2 is mat 2 (right foot).

#include <QList>
#include <QString>

struct ScriptEvent {
    double time = 0;      // seconds since the start command
    int channel = 1;      // 1 or 2
    bool pressed = false; // true: the mat is pressed
};

class AthleteScript {
public:
    QList<ScriptEvent> events; // in time order

    bool isEmpty() const { return events.isEmpty(); }
    double duration() const { return events.isEmpty() ? 0.0 : events.last().time; }

    void add(double time, int channel, bool pressed);
    // Sorts by time; events at the same time keep their order.
    void sort();

    // An empty script and a message naming the line when a line is bad.
    static AthleteScript parse(const QString &text, QString *error);
    QString toText() const;

    // Largest time a record carries that the host still reads as it was
    // meant (its 32-bit tick sum, well inside the 16-bit overflow count).
    static double maxTime();
};
