#pragma once
// The statement text of a cursor, kept line by line. Changing it closes the
// cursor that owns it (through the change callback).

#include <QStringList>
#include <functional>

class SqlLines {
public:
    void Clear();
    void Add(const QString &line);
    void setLines(const QStringList &lines);

    const QStringList &lines() const { return m_lines; }
    int Count() const { return int(m_lines.size()); }
    // The lines joined with line breaks, as sent to the engine.
    QString text() const { return m_lines.join(QLatin1Char('\n')); }

    void setOnChange(std::function<void()> fn) { m_onChange = std::move(fn); }

private:
    void changed();
    QStringList m_lines;
    std::function<void()> m_onChange;
};
