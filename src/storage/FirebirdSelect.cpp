/*
 * Reads every row of one select statement straight through the Firebird client API. It reuses the
 * attachment handle of an open Qt Interbase connection and works in a read-only, read-committed
 * transaction of its own. read() checks that the driver and the statement fit, then prepares and
 * describes the statement into an OutputArea whose buffers the Column entries point at. It fetches
 * the rows and has Reader decode each column into the QVariant type the Qt driver would give,
 * reading blobs segment by segment. When the statement or a column type does not fit this path,
 * read returns a default Result; engine errors come back as a Failed Result worded like the
 * driver's. The RAII handle classes free the transaction, statement and blob on every early
 * return.
 */
#include "storage/FirebirdSelect.h"

#include "storage/RowSink.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>

#include <ibase.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace FirebirdSelect {

namespace {

// The driver texts of the Qt driver's own errors, so that a failed read
// reads the same whichever way it ran.
QString driverText(const char *text)
{
    // Uses the Qt Interbase driver's translation context, so a translated Qt shows the same
    // wording on both paths.
    return QCoreApplication::translate("QIBaseResult", text);
}

struct Status {
    ISC_STATUS_ARRAY v = {};
};

// The engine's message in the form the Qt driver reports it.
QSqlError engineError(const Status &status, const char *what, QSqlError::ErrorType type)
{
    const ISC_STATUS *p = status.v;
    // isc_sqlcode maps the status vector to an SQLCODE; a code of -1 is not passed on as the
    // native error code.
    const ISC_LONG sqlcode = isc_sqlcode(status.v);
    QString message;
    char buffer[512];
    // Each message in the vector is appended in turn, joined by " - ".
    while (fb_interpret(buffer, sizeof buffer, &p)) {
        if (!message.isEmpty())
            message += QStringLiteral(" - ");
        message += QString::fromUtf8(buffer);
    }
    return QSqlError(driverText(what), message, type, sqlcode != -1 ? QString::number(sqlcode) : QString());
}

// A read-only, read-committed transaction that never waits for a lock; rolled
// back unless committed (nothing it could undo, but its handle is freed).
class ReadTransaction {
public:
    ReadTransaction() = default;
    ReadTransaction(const ReadTransaction &) = delete;
    ReadTransaction &operator=(const ReadTransaction &) = delete;
    ~ReadTransaction()
    {
        // m_handle is zero when the transaction never started or has already been committed.
        if (m_handle) {
            Status ignored;
            isc_rollback_transaction(ignored.v, &m_handle);
        }
    }
    bool start(Status &status, isc_db_handle *db)
    {
        // Read-only and read committed with record versions, so rows are read in their latest
        // committed form; nowait makes any lock conflict fail at once instead of blocking.
        static const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                                   isc_tpb_nowait};
        // Starts on one attachment; the engine writes the new handle into m_handle.
        return isc_start_transaction(status.v, &m_handle, 1, db, int(sizeof tpb), const_cast<char *>(tpb)) == 0;
    }
    bool commit(Status &status) { return isc_commit_transaction(status.v, &m_handle) == 0; }
    isc_tr_handle *handle() { return &m_handle; }

private:
    isc_tr_handle m_handle = 0;
};

class Statement {
public:
    Statement() = default;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    ~Statement()
    {
        if (m_handle) {
            Status ignored;
            // DSQL_drop frees the statement handle itself, not only its cursor.
            isc_dsql_free_statement(ignored.v, &m_handle, DSQL_drop);
        }
    }
    isc_stmt_handle *handle() { return &m_handle; }

private:
    isc_stmt_handle m_handle = 0;
};

class Blob {
public:
    Blob() = default;
    Blob(const Blob &) = delete;
    Blob &operator=(const Blob &) = delete;
    ~Blob()
    {
        if (m_handle) {
            Status ignored;
            isc_close_blob(ignored.v, &m_handle);
        }
    }
    bool close(Status &status) { return isc_close_blob(status.v, &m_handle) == 0; }
    isc_blob_handle *handle() { return &m_handle; }

private:
    isc_blob_handle m_handle = 0;
};

// The output descriptor of a statement and the buffers its columns are
// fetched into (8-byte aligned, so every fixed-size value is read in place).
class OutputArea {
public:
    explicit OutputArea(int columns) { resize(columns); }
    XSQLDA *sqlda() { return reinterpret_cast<XSQLDA *>(m_descriptor.get()); }
    void resize(int columns)
    {
        // XSQLDA_LENGTH gives the bytes needed for that many columns. Allocating whole max_align_t
        // units, plus one, keeps the descriptor aligned and at least that large.
        m_descriptor = std::make_unique<std::max_align_t[]>(XSQLDA_LENGTH(columns) / sizeof(std::max_align_t) + 1);
        sqlda()->version = SQLDA_VERSION1;
        // sqln is the capacity. sqld, which prepare or describe fills in, is the number of columns
        // the statement has.
        sqlda()->sqln = short(columns);
        sqlda()->sqld = 0;
    }
    // Points every column at its buffer and null indicator.
    void bind()
    {
        XSQLDA *da = sqlda();
        std::vector<std::size_t> offsets;
        std::size_t size = 0;
        for (int i = 0; i < da->sqld; ++i) {
            offsets.push_back(size);
            // Each column gets its sqllen plus two bytes, room for the length prefix of a VARYING
            // value, rounded up to 8. Example: sqllen 4 takes 8 bytes, sqllen 13 takes 16.
            const std::size_t bytes = std::size_t(da->sqlvar[i].sqllen) + sizeof(short);
            size += (bytes + 7) / 8 * 8;
        }
        // Storing the buffers as quint64 makes every offset, a multiple of 8, 8-byte aligned; the
        // spare element keeps the vector from being empty.
        m_values.assign(size / 8 + 1, 0);
        m_nulls.assign(std::size_t(da->sqld), 0);
        for (int i = 0; i < da->sqld; ++i) {
            da->sqlvar[i].sqldata = reinterpret_cast<char *>(m_values.data()) + offsets[std::size_t(i)];
            da->sqlvar[i].sqlind = &m_nulls[std::size_t(i)];
        }
    }

private:
    std::unique_ptr<std::max_align_t[]> m_descriptor;
    std::vector<quint64> m_values;
    std::vector<short> m_nulls;
};

bool isPlainSelect(Status &status, isc_stmt_handle *stmt, bool *select)
{
    const char item = isc_info_sql_stmt_type;
    char buffer[16] = {};
    // Asks only for the statement type; if the info call itself fails, the function returns false
    // and the status holds the reason.
    if (isc_dsql_sql_info(status.v, stmt, 1, &item, sizeof buffer, buffer))
        return false;
    *select = false;
    if (buffer[0] == isc_info_sql_stmt_type) {
        // The answer is the item byte, a two-byte length, then the value of that length. Any other
        // statement type leaves select false, so the read falls back.
        const short length = short(isc_vax_integer(buffer + 1, 2));
        *select = isc_vax_integer(buffer + 3, length) == isc_info_sql_stmt_select;
    }
    return true;
}

// What a fetched column becomes: how to decode it and the type of its null.
struct Column {
    short type = 0;
    short scale = 0;
    short length = 0;
    const char *data = nullptr;
    const short *null = nullptr;
    QMetaType nullType;
};

// The QVariant type the Qt driver gives a column; UnknownType when this
// reader does not decode it the same way.
QMetaType::Type variantType(const XSQLVAR &var, bool scaledAsDouble)
{
    // A negative scale marks a NUMERIC or DECIMAL value that is stored as an integer.
    const bool scaled = var.sqlscale < 0;
    // The low bit of sqltype only flags a nullable column, so it is masked off.
    switch (var.sqltype & ~1) {
    case SQL_VARYING:
    case SQL_TEXT:
        return QMetaType::QString;
    case SQL_SHORT:
    case SQL_LONG:
        // Scaled values are decoded here only when the precision policy makes them doubles;
        // otherwise the column is left to the driver.
        return scaled ? (scaledAsDouble ? QMetaType::Double : QMetaType::UnknownType) : QMetaType::Int;
    case SQL_INT64:
        return scaled ? (scaledAsDouble ? QMetaType::Double : QMetaType::UnknownType) : QMetaType::LongLong;
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return QMetaType::Double;
    case SQL_TIMESTAMP:
        return QMetaType::QDateTime;
    case SQL_TYPE_TIME:
        return QMetaType::QTime;
    case SQL_TYPE_DATE:
        return QMetaType::QDate;
    case SQL_BLOB:
        return QMetaType::QByteArray;
    case SQL_BOOLEAN:
        return QMetaType::Bool;
    default:
        return QMetaType::UnknownType;
    }
}

// The columns of a bound output descriptor and their names as the Qt driver
// reports them; false when one has a type this reader does not decode.
bool describeColumns(const XSQLDA &output, bool scaledAsDouble, std::vector<Column> &columns, QStringList &names)
{
    // The first unsupported column stops the scan. The partly filled lists are then not used,
    // because read returns a default Result.
    for (int i = 0; i < output.sqld; ++i) {
        const XSQLVAR &var = output.sqlvar[i];
        const QMetaType::Type type = variantType(var, scaledAsDouble);
        if (type == QMetaType::UnknownType)
            return false;
        Column c;
        c.type = short(var.sqltype & ~1);
        c.scale = var.sqlscale;
        c.length = var.sqllen;
        c.data = var.sqldata;
        // Only a nullable column keeps its indicator; decode treats a column without one as never
        // NULL.
        c.null = (var.sqltype & 1) ? var.sqlind : nullptr;
        // nullType lets a NULL come back as a typed null QVariant, as it does from the driver.
        c.nullType = QMetaType(type);
        columns.push_back(c);
        // The alias, read as Latin-1 up to its stated length, with padding trimmed and inner runs
        // of white space simplified.
        names.append(QString::fromLatin1(var.aliasname, var.aliasname_length).simplified());
    }
    return true;
}

// Firebird counts days from 17 November 1858 and times in 1/10,000 seconds.
constexpr qint64 julianDayOfFirebirdDayZero = 2400001;

QDate dateOf(ISC_DATE days)
{
    // Example: day 0 gives Julian day 2400001, which is 17 November 1858; day 1 gives the next
    // day.
    return QDate::fromJulianDay(julianDayOfFirebirdDayZero + days);
}

QTime timeOf(ISC_TIME tenThousandths)
{
    // Dividing by 10 drops the sub-millisecond digit. Example: 36,000,005 becomes 3,600,000 ms,
    // which is 01:00:00.
    return QTime::fromMSecsSinceStartOfDay(int(tenThousandths / 10));
}

template <typename T>
T valueAt(const char *data)
{
    T value;
    // memcpy reads the value at any address, so the buffer's alignment does not have to suit T.
    std::memcpy(&value, data, sizeof value);
    return value;
}

double scaled(double value, short scale)
{
    // Example: 12345 with scale -2 gives 123.45, as a double and so not always exact.
    return value * std::pow(10.0, scale);
}

class Reader {
public:
    // One status vector and the last error are kept for the whole read; both handles must outlive
    // the reader.
    Reader(isc_db_handle *db, isc_tr_handle *tr, BlobEnd blobEnd) : m_db(db), m_tr(tr), m_blobEnd(blobEnd) {}

    bool readBlob(const char *id, QVariant &value)
    {
        // A blob column holds only the blob's ID; the bytes are opened by that ID inside the
        // read's own transaction.
        ISC_QUAD quad = valueAt<ISC_QUAD>(id);
        Blob blob;
        if (isc_open_blob2(m_status.v, m_db, m_tr, blob.handle(), &quad, 0, nullptr))
            return fail("Unable to open BLOB");
        QByteArray bytes;
        // The caller's BlobEnd chooses how the end of the blob is found.
        if (!(m_blobEnd == BlobEnd::StatedLength ? readByLength(blob, bytes) : readToEnd(blob, bytes)))
            return false;
        // Closing here lets a failure be reported; after an earlier return, the Blob destructor
        // closes the blob and ignores errors.
        if (!blob.close(m_status))
            return fail("Unable to read BLOB");
        value = QVariant(std::move(bytes));
        return true;
    }

    // Reads a blob by its stated length, so the end is never asked for.
    bool readByLength(Blob &blob, QByteArray &bytes)
    {
        const char item = isc_info_blob_total_length;
        char info[16] = {};
        if (isc_blob_info(m_status.v, blob.handle(), 1, &item, sizeof info, info))
            return fail("Unable to read BLOB");
        if (info[0] != isc_info_blob_total_length)
            return failWithout("Unable to read BLOB");
        // The answer is the item byte, a two-byte width, then the total length in that many bytes.
        const short width = short(isc_vax_integer(info + 1, 2));
        const ISC_LONG total = isc_vax_integer(info + 3, width);
        if (total < 0)
            return failWithout("Unable to read BLOB");
        bytes = QByteArray(total, Qt::Uninitialized);
        ISC_LONG read = 0;
        while (read < total) {
            unsigned short got = 0;
            // One request asks for at most 0xFFFF bytes. Example: a 70,000-byte blob takes 65,535
            // bytes, then 4,465.
            const auto wanted = static_cast<unsigned short>(std::min<ISC_LONG>(total - read, 0xFFFF));
            // isc_segment only means the segment was larger than the request; the bytes already
            // got are kept and the rest comes with the next call.
            if (isc_get_segment(m_status.v, blob.handle(), &got, wanted, bytes.data() + read)
                && m_status.v[1] != isc_segment)
                return fail("Unable to read BLOB");
            // Getting no bytes before the stated total means the blob ended early; this is
            // reported without an engine message.
            if (got == 0)
                return failWithout("Unable to read BLOB"); // shorter than stated
            read += got;
        }
        return true;
    }

    // Reads segments until the engine reports the end, in requests of the
    // Qt driver's size (larger ones made the server's answers arrive in more
    // pieces).
    bool readToEnd(Blob &blob, QByteArray &bytes)
    {
        constexpr int chunk = 16383;
        qsizetype read = 0;
        for (;;) {
            // The array grows by one chunk each round and is cut back to the bytes actually got
            // when the blob ends.
            bytes.resize(read + chunk);
            unsigned short got = 0;
            const ISC_STATUS rc = isc_get_segment(m_status.v, blob.handle(), &got, chunk, bytes.data() + read);
            read += got;
            // A whole segment and a partly read one both continue the loop; only isc_segstr_eof
            // ends the blob.
            if (rc == 0 || m_status.v[1] == isc_segment)
                continue;
            if (m_status.v[1] != isc_segstr_eof)
                return fail("Unable to read BLOB");
            bytes.resize(read);
            return true;
        }
    }

    bool decode(const Column &c, QVariant &value)
    {
        // A NULL gives a typed null of the column's variant type rather than an invalid QVariant.
        if (c.null && *c.null) {
            value = QVariant(c.nullType);
            return true;
        }
        switch (c.type) {
        case SQL_VARYING:
            // A VARYING value starts with its two-byte length, followed by that many UTF-8 bytes.
            value = QString::fromUtf8(c.data + sizeof(short), valueAt<short>(c.data));
            return true;
        case SQL_TEXT:
            // A CHAR value keeps its full declared length, trailing blanks included.
            value = QString::fromUtf8(c.data, c.length);
            return true;
        case SQL_SHORT:
            value = c.scale < 0 ? QVariant(scaled(double(valueAt<short>(c.data)), c.scale))
                                : QVariant(int(valueAt<short>(c.data)));
            return true;
        case SQL_LONG:
            // A LONG column whose length is not 4 is read as 64 bits, and no scale is applied to
            // it.
            if (c.length != 4)
                value = QVariant(valueAt<qint64>(c.data));
            else
                value = c.scale < 0 ? QVariant(scaled(double(valueAt<qint32>(c.data)), c.scale))
                                    : QVariant(valueAt<qint32>(c.data));
            return true;
        case SQL_INT64:
            value = c.scale < 0 ? QVariant(scaled(double(valueAt<qint64>(c.data)), c.scale))
                                : QVariant(valueAt<qint64>(c.data));
            return true;
        case SQL_FLOAT:
            value = QVariant(double(valueAt<float>(c.data)));
            return true;
        case SQL_DOUBLE:
            value = QVariant(valueAt<double>(c.data));
            return true;
        case SQL_TIMESTAMP: {
            const auto stamp = valueAt<ISC_TIMESTAMP>(c.data);
            // The date and time parts are combined into a local-time QDateTime.
            value = QDateTime(dateOf(stamp.timestamp_date), timeOf(stamp.timestamp_time));
            return true;
        }
        case SQL_TYPE_TIME:
            value = timeOf(valueAt<ISC_TIME>(c.data));
            return true;
        case SQL_TYPE_DATE:
            value = dateOf(valueAt<ISC_DATE>(c.data));
            return true;
        case SQL_BOOLEAN:
            // Any nonzero byte reads as true.
            value = QVariant(valueAt<FB_BOOLEAN>(c.data) != 0);
            return true;
        case SQL_BLOB:
            return readBlob(c.data, value);
        default:
            value = QVariant();
            return true;
        }
    }

    Status &status() { return m_status; }
    const QSqlError &error() const { return m_error; }

    bool fail(const char *what, QSqlError::ErrorType type = QSqlError::StatementError)
    {
        // Takes its message from the status of the last client call, so it must be called right
        // after the call that failed.
        m_error = engineError(m_status, what, type);
        return false;
    }

private:
    bool failWithout(const char *what)
    {
        // For failures the engine did not report, such as a blob shorter than stated: only the
        // driver's text is given.
        m_error = QSqlError(driverText(what), QString(), QSqlError::StatementError);
        return false;
    }

    isc_db_handle *m_db;
    isc_tr_handle *m_tr;
    BlobEnd m_blobEnd;
    Status m_status;
    QSqlError m_error;
};

Result failed(const QSqlError &error)
{
    // names and rows stay empty; only the outcome and the error are set.
    Result r;
    r.outcome = Outcome::Failed;
    r.error = error;
    return r;
}

} // namespace

Result read(const QSqlDatabase &db, const QString &sql, int spareColumns, BlobEnd blobEnd, RowSink *sink)
{
    QSqlDriver *driver = db.driver();
    // In any of these cases read returns a default Result instead of failed(), so the caller can
    // read the rows another way.
    if (!db.isOpen() || !driver || driver->dbmsType() != QSqlDriver::Interbase)
        return {};
    // The type check guards the cast of the driver's handle below.
    const QVariant attachment = driver->handle();
    if (attachment.metaType() != QMetaType::fromType<isc_db_handle>())
        return {};
    // A copy of the handle value; the attachment stays the driver's, and this read never detaches
    // it.
    isc_db_handle dbHandle = *static_cast<const isc_db_handle *>(attachment.constData());
    if (!dbHandle)
        return {};
    // Scaled numbers are decoded here only under LowPrecisionDouble, the same policy the driver
    // would apply.
    const bool scaledAsDouble = db.numericalPrecisionPolicy() == QSql::LowPrecisionDouble;

    // Declared before the statement, so on any return the statement is dropped first and the
    // transaction is rolled back after it.
    ReadTransaction transaction;
    Reader reader(&dbHandle, transaction.handle(), blobEnd);
    Status &status = reader.status();
    if (!transaction.start(status, &dbHandle))
        return failed(engineError(status, "Could not start transaction", QSqlError::TransactionError));

    Statement statement;
    // Starts with room for 32 columns; prepare fills the descriptor only up to that capacity.
    OutputArea output(32);
    if (isc_dsql_allocate_statement(status.v, &dbHandle, statement.handle()))
        return failed(engineError(status, "Could not allocate statement", QSqlError::StatementError));
    const QByteArray text = sql.toUtf8();
    if (isc_dsql_prepare(status.v, transaction.handle(), statement.handle(), 0, text.constData(), SQL_DIALECT_V6,
                         output.sqlda()))
        return failed(engineError(status, "Could not prepare statement", QSqlError::StatementError));
    bool select = false;
    if (!isPlainSelect(status, statement.handle(), &select))
        return failed(engineError(status, "Could not get query info", QSqlError::StatementError));
    const int columnCount = output.sqlda()->sqld;
    // Non-select statements and statements without columns return a default Result; nothing has
    // run yet, so they can still be run another way.
    if (!select || columnCount == 0)
        return {};
    // When there are more columns than room, the area is enlarged and the statement described
    // again so every column is filled in.
    if (columnCount > output.sqlda()->sqln) {
        output.resize(columnCount);
        if (isc_dsql_describe(status.v, statement.handle(), SQL_DIALECT_V6, output.sqlda()))
            return failed(engineError(status, "Could not describe statement", QSqlError::StatementError));
    }
    output.bind();

    Result result;
    std::vector<Column> columns;
    // A single column type this reader cannot decode sends the whole statement back to the driver
    // path.
    if (!describeColumns(*output.sqlda(), scaledAsDouble, columns, result.names))
        return {};

    // No input parameters are passed, so the statement text must be complete.
    if (isc_dsql_execute(status.v, transaction.handle(), statement.handle(), SQL_DIALECT_V6, nullptr))
        return failed(engineError(status, "Unable to execute query", QSqlError::UnknownError));
    // The sink gets the column names before the first row, then each row as soon as it is fetched.
    if (sink)
        sink->columns(result.names);
    ISC_STATUS fetched = 0;
    // fetch returns 0 for a row and 100 at the end of the result set. Each fetch overwrites the
    // buffers, so every row is decoded at once.
    while ((fetched = isc_dsql_fetch(status.v, statement.handle(), SQL_DIALECT_V6, output.sqlda())) == 0) {
        QList<QVariant> row;
        // The spare columns reserve room for values the caller appends to each row later.
        row.reserve(columnCount + spareColumns);
        for (const Column &c : columns) {
            QVariant value;
            if (!reader.decode(c, value))
                return failed(reader.error());
            row.append(std::move(value));
        }
        if (sink)
            sink->row(row);
        result.rows.append(std::move(row));
    }
    // Any fetch code other than 100 is an engine error.
    if (fetched != 100)
        return failed(engineError(status, "Could not fetch next item", QSqlError::StatementError));
    // Committing frees the transaction even though it changed nothing.
    if (!transaction.commit(status))
        return failed(engineError(status, "Unable to commit transaction", QSqlError::TransactionError));
    result.outcome = Outcome::Read;
    return result;
}

} // namespace FirebirdSelect
