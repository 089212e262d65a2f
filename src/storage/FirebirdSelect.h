#pragma once
// Runs one select statement through Firebird's client interface, on the
// attachment an open QIBASE connection already holds, and returns all its
// rows as the Qt driver gives them: the same column names, QVariant types and
// values, nulls as typed null variants.
//
// It is the cheap way to read many rows with blobs: no result cache in
// between, and on the embedded engine every blob read by its known length
// (asking for a segment past the end costs the client library an internal
// exception per blob).
//
// The rows are read in a short read-only, read-committed transaction of its
// own: they show what is committed, never what the connection's own open
// transaction changed and has not committed yet.

#include <QList>
#include <QSqlError>
#include <QStringList>
#include <QVariant>

class QSqlDatabase;
class RowSink;

namespace FirebirdSelect {

enum class Outcome {
    Read,        // names and rows hold the result
    Failed,      // error holds the engine's message; nothing was read
    NotHandled,  // not a connection, statement or column type this reader decodes
};

struct Result {
    Outcome outcome = Outcome::NotHandled;
    QStringList names;
    QList<QList<QVariant>> rows;
    QSqlError error;
};

// How a blob's end is found. The embedded engine answers every call at once,
// but reports the end of a blob through an internal exception: there, a blob
// is read by its stated length. Over the network every request is a round
// trip, and the stated length would cost one more per blob: there, segments
// are read until the end is reported.
enum class BlobEnd { StatedLength, EndStatus };

// spareColumns: room reserved in every row for values the caller appends.
// sink, when given, gets the columns and every row as soon as it is read
// (before a failure that comes later; never when the outcome is NotHandled).
Result read(const QSqlDatabase &db, const QString &sql, int spareColumns = 0,
            BlobEnd blobEnd = BlobEnd::StatedLength, RowSink *sink = nullptr);

} // namespace FirebirdSelect
