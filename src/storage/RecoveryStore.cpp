/*
 * Keeps a measurement the database refused as a JSON file in the Recovery folder under the data
 * directory, and later reads, stores or removes such files. keep turns the row into JSON through
 * toJson and writes it through QSaveFile, so a file shows up under its name only once it has been
 * written in full. pending lists the files by name; read and fromJson check the format marker,
 * version, Base64 blob, date and mode before handing back a PendingMeasurement. store inserts
 * through MeasurementSaver::insertRow and removes the file only after that call returned. Every
 * failure here is a std::runtime_error carrying translated local 8-bit text.
 */
#include "storage/RecoveryStore.h"

#include "storage/MeasurementSaver.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <stdexcept>

namespace {
// The text of a failure, translated, in the form the error box reads back
// (DatabaseError::textOf takes it as local 8-bit text).
std::string text(const char *source, const QString &argument = QString())
{
    // The source text is the translation key under the "RecoveryStore" context; %1 is filled only
    // when an argument is given, so texts without a placeholder pass through unchanged.
    QString t = QCoreApplication::translate("RecoveryStore", source);
    if (!argument.isNull())
        t = t.arg(argument);
    return t.toLocal8Bit().toStdString();
}

// fromJson refuses any file whose marker or version differs from these two values, with "unknown
// recovery file format".
const char *const FormatName = "wirbelo-unsaved-measurement";
const int FormatVersion = 1;
} // namespace

RecoveryStore::RecoveryStore(const QString &dataDirectory) : m_dataDirectory(dataDirectory) {}

QString RecoveryStore::folder() const
{
    return QDir(m_dataDirectory).filePath(QStringLiteral("Recovery"));
}

QByteArray RecoveryStore::toJson(const PendingMeasurement &m)
{
    QJsonObject o;
    o[QStringLiteral("format")] = QLatin1String(FormatName);
    o[QStringLiteral("version")] = FormatVersion;
    o[QStringLiteral("REF_ID")] = double(m.refId);
    o[QStringLiteral("NUMMER")] = m.nummer;
    o[QStringLiteral("DATUM")] = m.datum.toString(Qt::ISODateWithMs);
    o[QStringLiteral("RESERVE1")] = m.reserve1;
    o[QStringLiteral("BEM")] = m.bem;
    o[QStringLiteral("COUNTDOWN")] = m.countdown;
    // A missing hop target is written as JSON null; fromJson sets hoppingOpt only for a number, so
    // null reads back as no value.
    o[QStringLiteral("HOPPINGOPT")] = m.hoppingOpt ? QJsonValue(*m.hoppingOpt) : QJsonValue(QJsonValue::Null);
    // A count for the reader only, at 9 bytes per record: 45 bytes give 5. fromJson never reads
    // it.
    o[QStringLiteral("records")] = int(m.datenfeld.size() / 9);
    // Base64 keeps the binary records inside the text JSON.
    o[QStringLiteral("DATENFELD")] = QString::fromLatin1(m.datenfeld.toBase64());
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

PendingMeasurement RecoveryStore::fromJson(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        throw std::runtime_error(text("not a recovery file"));
    const QJsonObject o = doc.object();
    if (o.value(QStringLiteral("format")).toString() != QLatin1String(FormatName)
        || o.value(QStringLiteral("version")).toInt() != FormatVersion)
        throw std::runtime_error(text("unknown recovery file format"));
    const QByteArray blob = o.value(QStringLiteral("DATENFELD")).toString().toLatin1();
    // With AbortOnBase64DecodingErrors an invalid character makes the result false instead of
    // being skipped, so a damaged blob is refused rather than shortened.
    auto decoded = QByteArray::fromBase64Encoding(blob, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw std::runtime_error(text("damaged record data in recovery file"));
    PendingMeasurement m;
    m.refId = static_cast<long long>(o.value(QStringLiteral("REF_ID")).toDouble());
    m.nummer = o.value(QStringLiteral("NUMMER")).toInt();
    m.datum = QDateTime::fromString(o.value(QStringLiteral("DATUM")).toString(), Qt::ISODateWithMs);
    m.reserve1 = o.value(QStringLiteral("RESERVE1")).toInt();
    m.bem = o.value(QStringLiteral("BEM")).toString();
    // A missing COUNTDOWN reads as 3, the same default PendingMeasurement has.
    m.countdown = o.value(QStringLiteral("COUNTDOWN")).toInt(3);
    const QJsonValue hop = o.value(QStringLiteral("HOPPINGOPT"));
    if (hop.isDouble())
        m.hoppingOpt = hop.toInt();
    m.datenfeld = *decoded;
    // Checked after every field is read: a missing or malformed DATUM gives an invalid QDateTime,
    // and a missing NUMMER reads as 0, so both are refused along with modes above 6.
    if (!m.datum.isValid() || m.nummer < 1 || m.nummer > 6)
        throw std::runtime_error(text("incomplete recovery file"));
    return m;
}

QString RecoveryStore::keep(const PendingMeasurement &measurement) const
{
    QDir dir(folder());
    // mkpath(".") creates the folder with any missing parents and also succeeds when it already
    // exists.
    if (!dir.mkpath(QStringLiteral(".")))
        throw std::runtime_error(text("cannot create %1", folder()));
    // Athletes' measurements: the folder and its files are for the owner only.
    QFile::setPermissions(folder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The stamp runs down to milliseconds and the fields go from largest to smallest, so name
    // order is age order, which pending relies on.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    QString path = dir.filePath(QStringLiteral("unsaved-%1.wrec").arg(stamp));
    // A name already taken in the same millisecond gets a suffix: "unsaved-<stamp>.wrec" exists,
    // so "unsaved-<stamp>-2.wrec" is tried, then -3, and so on.
    for (int n = 2; QFile::exists(path); ++n)
        path = dir.filePath(QStringLiteral("unsaved-%1-%2.wrec").arg(stamp).arg(n));
    // QSaveFile writes to a temporary file and renames it on commit; a failure in any of the steps
    // below leaves nothing at path.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(toJson(measurement)) < 0 || !file.commit())
        throw std::runtime_error(text("cannot write %1", path));
    return path;
}

QStringList RecoveryStore::pending() const
{
    // A folder that does not exist yet yields an empty list.
    const QDir dir(folder());
    QStringList paths;
    // The names carry the time, so name order is age order.
    for (const QString &name : dir.entryList({QStringLiteral("*.wrec")}, QDir::Files, QDir::Name))
        paths.append(dir.filePath(name));
    return paths;
}

PendingMeasurement RecoveryStore::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(text("cannot read %1", path));
    return fromJson(file.readAll());
}

long long RecoveryStore::store(const QString &path, TDataModule1 &data) const
{
    const PendingMeasurement m = read(path);
    // insertRow commits before returning, and the file is removed only afterwards; if it throws,
    // the file stays for a later try.
    const long long id = MeasurementSaver::insertRow(data, m);
    QFile::remove(path);
    return id;
}

bool RecoveryStore::discard(const QString &path) const
{
    // False when the file could not be removed, for example when it is already gone.
    return QFile::remove(path);
}
