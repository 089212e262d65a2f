/*
 * Keeps an append-only file for each running measurement. begin creates a new owner-only file,
 * locked on non-Windows systems, and writes a JSON header line. Each write appends one compact
 * JSON line with the new records in base64 and the current row fields, and forces it to disk.
 * remove deletes the file while it is still held, and close only releases it so it stays behind.
 * At the next start, pending lists unlocked leftovers, read rebuilds the row by joining the
 * records of every complete line and taking the fields of the last good line, and store inserts
 * that row through MeasurementSaver and then deletes the file.
 */
#include "storage/MeasurementJournal.h"

#include "storage/MeasurementSaver.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
// read compares the header against this name and version and refuses a file whose header differs
// in either.
const char *const FormatName = "wirbelo-running-measurement";
const int FormatVersion = 1;

// The message is the action, a space and the path with native separators, for example "cannot
// create" followed by the journal path.
std::runtime_error failure(const QString &what, const QString &path)
{
    return std::runtime_error((what + QLatin1Char(' ') + QDir::toNativeSeparators(path)).toStdString());
}

// Returns a write-only append descriptor, or -1 on failure. O_EXCL makes the open fail when the
// file already exists, so an existing journal is never reopened.
int openForAppend(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
#ifdef Q_OS_WIN
    return ::_open(name.constData(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_APPEND | _O_BINARY, _S_IREAD | _S_IWRITE);
#else
    // Owner only from the first byte on: the file holds an athlete's measurement.
    const int fd = ::open(name.constData(), O_CREAT | O_EXCL | O_WRONLY | O_APPEND | O_CLOEXEC, 0600);
    // LOCK_NB makes a held lock fail at once instead of waiting. The descriptor is then closed, so
    // a failed lock leaves nothing open.
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
#endif
}

void closeFd(int fd)
{
#ifdef Q_OS_WIN
    ::_close(fd);
#else
    ::close(fd); // also releases the lock
#endif
}

// True while another open journal holds the lock (a program still writes it).
bool inUse(const QString &path)
{
#ifdef Q_OS_WIN
    // No lock is taken on Windows, so every journal counts as free there.
    Q_UNUSED(path);
    return false;
#else
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    // A file that cannot be opened counts as not in use.
    if (fd < 0)
        return false;
    // Only EWOULDBLOCK counts as held by another descriptor, and any other flock failure counts as
    // free. When the probe does get the lock, the close below drops it again.
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return locked;
#endif
}

QByteArray compact(const QJsonObject &o)
{
    // The trailing line feed marks the line as complete, and read drops everything after the last
    // one.
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}
} // namespace

MeasurementJournal::MeasurementJournal(const QString &recoveryFolder) : m_folder(recoveryFolder) {}

MeasurementJournal::~MeasurementJournal()
{
    close();
}

void MeasurementJournal::begin(long long athleteId, int mode, const QDateTime &started, int countdown)
{
    // Any journal still open is only closed, so its file stays on disk as a leftover rather than
    // being removed.
    close();
    QDir dir(m_folder);
    if (!dir.exists()) {
        // The owner-only permissions are set only when the folder is created here; an existing
        // folder keeps the permissions it has.
        if (!dir.mkpath(QStringLiteral(".")))
            throw failure(QStringLiteral("cannot create"), m_folder);
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The stamp runs from the year down to milliseconds at fixed widths, so name order follows
    // start order.
    const QString stamp = started.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    m_path = dir.filePath(QStringLiteral("running-%1.wrun").arg(stamp));
    // A taken name gets a counter suffix (-2, -3, …) until a free one is found. If the name is
    // taken between this check and the open, O_EXCL fails and begin throws.
    for (int n = 2; QFile::exists(m_path); ++n)
        m_path = dir.filePath(QStringLiteral("running-%1-%2.wrun").arg(stamp).arg(n));
    m_fd = openForAppend(m_path);
    if (m_fd < 0)
        throw failure(QStringLiteral("cannot create"), m_path);

    QJsonObject header;
    header[QStringLiteral("format")] = QLatin1String(FormatName);
    header[QStringLiteral("version")] = FormatVersion;
    header[QStringLiteral("REF_ID")] = double(athleteId);
    header[QStringLiteral("mode")] = mode;
    header[QStringLiteral("started")] = started.toString(Qt::ISODateWithMs);
    header[QStringLiteral("COUNTDOWN")] = countdown;
    appendLine(compact(header));
}

void MeasurementJournal::write(const QByteArray &newRecords, const PendingMeasurement &rowNow, bool wouldStore)
{
    // With no open journal (never begun, or after remove or close), the call writes nothing and
    // returns.
    if (m_fd < 0)
        return;
    QJsonObject o;
    // Only the records since the previous write go in. read concatenates them line by line in file
    // order, so each record must be passed exactly once.
    o[QStringLiteral("records")] = QString::fromLatin1(newRecords.toBase64());
    o[QStringLiteral("at")] = rowNow.datum.toString(Qt::ISODateWithMs);
    o[QStringLiteral("NUMMER")] = rowNow.nummer;
    o[QStringLiteral("RESERVE1")] = rowNow.reserve1;
    o[QStringLiteral("BEM")] = rowNow.bem;
    o[QStringLiteral("COUNTDOWN")] = rowNow.countdown;
    o[QStringLiteral("HOPPINGOPT")] =
        rowNow.hoppingOpt ? QJsonValue(*rowNow.hoppingOpt) : QJsonValue(QJsonValue::Null);
    o[QStringLiteral("store")] = wouldStore;
    appendLine(compact(o));
}

void MeasurementJournal::appendLine(const QByteArray &line)
{
    // One write per line: a crash leaves at most this line incomplete.
    qsizetype done = 0;
    // write may store only part of the buffer, so the loop continues from the byte count actually
    // written until the whole line is out.
    while (done < line.size()) {
#ifdef Q_OS_WIN
        const int n = ::_write(m_fd, line.constData() + done, unsigned(line.size() - done));
#else
        const ssize_t n = ::write(m_fd, line.constData() + done, size_t(line.size() - done));
        // A write interrupted by a signal is retried rather than reported as a failure.
        if (n < 0 && errno == EINTR)
            continue;
#endif
        // No progress, or an error, throws instead of looping forever.
        if (n <= 0)
            throw failure(QStringLiteral("cannot write"), m_path);
        done += n;
    }
    // On the disk, not only in the page cache: a power loss keeps it too.
#ifdef Q_OS_WIN
    ::_commit(m_fd);
#else
    ::fdatasync(m_fd);
#endif
}

void MeasurementJournal::remove()
{
    // Without an open descriptor this object holds no file, so nothing is deleted.
    if (m_fd < 0)
        return;
    // Removed while still locked, so no other program can offer it meanwhile.
    QFile::remove(m_path);
    close();
}

void MeasurementJournal::close()
{
    // m_fd is reset to -1, so a second call or the destructor does nothing more.
    if (m_fd >= 0)
        closeFd(m_fd);
    m_fd = -1;
}

QStringList MeasurementJournal::pending(const QString &recoveryFolder)
{
    const QDir dir(recoveryFolder);
    QStringList paths;
    // The names carry the start time, so name order is age order.
    for (const QString &name : dir.entryList({QStringLiteral("running-*.wrun")}, QDir::Files, QDir::Name)) {
        const QString path = dir.filePath(name);
        // Journals whose lock is held by a running program are left out.
        if (!inUse(path))
            paths.append(path);
    }
    return paths;
}

JournalContents MeasurementJournal::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw failure(QStringLiteral("cannot read"), path);
    const QByteArray all = file.readAll();
    // Only lines ended by a line feed are complete.
    const QList<QByteArray> lines = all.left(all.lastIndexOf('\n') + 1).split('\n');

    // lines.value(0) is empty when no complete line exists, so an empty file or a file without a
    // finished header fails the format check and throws.
    const QJsonObject header = QJsonDocument::fromJson(lines.value(0)).object();
    if (header.value(QStringLiteral("format")).toString() != QLatin1String(FormatName)
        || header.value(QStringLiteral("version")).toInt() != FormatVersion)
        throw failure(QStringLiteral("not a measurement journal:"), path);

    JournalContents c;
    c.started = QDateTime::fromString(header.value(QStringLiteral("started")).toString(), Qt::ISODateWithMs);
    c.row.refId = static_cast<long long>(header.value(QStringLiteral("REF_ID")).toDouble());
    // The header's mode serves as NUMMER until a write line overrides it.
    c.row.nummer = header.value(QStringLiteral("mode")).toInt();
    c.row.countdown = header.value(QStringLiteral("COUNTDOWN")).toInt();
    c.row.datenfeld = QByteArray(""); // an empty blob, never a null one
    // For the content "H\nA\nB", the lines are H, A and an empty item: B is dropped as incomplete,
    // and the empty item parses to an empty object and is skipped.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QJsonObject o = QJsonDocument::fromJson(lines[i]).object();
        if (o.isEmpty())
            continue;
        auto records = QByteArray::fromBase64Encoding(o.value(QStringLiteral("records")).toString().toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
        // A line whose base64 does not decode is skipped whole, so its fields do not replace those
        // of the previous line either.
        if (!records)
            continue;
        // Records accumulate across lines, while every other field is overwritten, so the last
        // good line decides the row.
        c.row.datenfeld += *records;
        c.lastWritten = QDateTime::fromString(o.value(QStringLiteral("at")).toString(), Qt::ISODateWithMs);
        c.row.datum = c.lastWritten;
        c.row.nummer = o.value(QStringLiteral("NUMMER")).toInt();
        c.row.reserve1 = o.value(QStringLiteral("RESERVE1")).toInt();
        c.row.bem = o.value(QStringLiteral("BEM")).toString();
        c.row.countdown = o.value(QStringLiteral("COUNTDOWN")).toInt();
        const QJsonValue hop = o.value(QStringLiteral("HOPPINGOPT"));
        c.row.hoppingOpt = hop.isDouble() ? std::optional<int>(hop.toInt()) : std::nullopt;
        c.store = o.value(QStringLiteral("store")).toBool();
    }
    // Without a single write nothing was recorded that a stop would keep.
    if (!c.lastWritten.isValid() || c.row.nummer < 1 || c.row.nummer > 6)
        c.store = false;
    return c;
}

long long MeasurementJournal::store(const QString &path, TDataModule1 &data)
{
    const JournalContents c = read(path);
    // Without a storable row the file stays, so pending still finds it.
    if (!c.store)
        throw failure(QStringLiteral("nothing to store in"), path);
    const long long id = MeasurementSaver::insertRow(data, c.row);
    // The file is removed only after insertRow returns; when the insert throws, the file remains
    // for a later attempt.
    QFile::remove(path);
    return id;
}
