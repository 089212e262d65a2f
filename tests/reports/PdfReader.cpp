/*
 * Runs the poppler command-line tools on a PDF file and parses their text output into a page
 * count, a page size, word boxes, a font listing and page images. Both constructors end in read(),
 * which takes the page data from pdfinfo and the word list from pdftotext -bbox. Later queries
 * either filter m_words or run a tool again on m_path. A PDF given as bytes is written to a
 * temporary file, and the destructor removes that file when m_keep is non-empty.
 */
#include "PdfReader.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <algorithm>

namespace {
// Waits up to 60 seconds. A timeout or a nonzero exit code yields an empty array, so callers get
// either no output or the whole output.
QByteArray run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

QString unescape(QString s)
{
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    s.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    // "&amp;" is replaced last so that an escaped "&amp;lt;" becomes the literal text "&lt;" and
    // not "<".
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return s;
}
} // namespace

PdfReader::PdfReader(const QByteArray &pdf) : m_keep(pdf)
{
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/reportXXXXXX.pdf"));
    // Auto-remove is off so the file outlives the QTemporaryFile object and the tools can open it
    // by name. The destructor deletes it instead.
    file.setAutoRemove(false);
    // If the file cannot be opened, m_path stays empty and read() is not called. m_pages then
    // stays 0, so valid() returns false.
    if (file.open()) {
        file.write(pdf);
        file.close();
        m_path = file.fileName();
        read();
    }
}

PdfReader::PdfReader(const QString &path) : m_path(path)
{
    read();
}

PdfReader::~PdfReader()
{
    // Only the byte-array constructor fills m_keep, so a PDF opened by its path is never deleted.
    if (!m_keep.isEmpty())
        QFile::remove(m_path);
}

void PdfReader::read()
{
    m_info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {m_path}));
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(m_info);
    // If there is no "Pages:" line, for example because pdfinfo failed and m_info is empty, the
    // page count is 0.
    m_pages = pages.hasMatch() ? pages.captured(1).toInt() : 0;
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(m_info);
    // Without a match the page size stays a default-constructed QSizeF.
    if (size.hasMatch())
        m_pageSize = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());

    const QString html = QString::fromUtf8(run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), m_path, QStringLiteral("-")}));
    // One pattern matches either the start of a page or a whole word element. A single pass in
    // document order therefore sees page breaks and words interleaved. page starts at 0 and is
    // raised at each "<page ", so words on the first page get 1.
    static const QRegularExpression tag(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    int page = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0) == QLatin1String("<page ")) {
            ++page;
            continue;
        }
        PdfWord w;
        w.page = page;
        w.text = unescape(m.captured(5));
        // The box is built from the word's min and max corners in points. With yMin as its top, it
        // matches the header's top-left origin.
        w.box = QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                       QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
        m_words << w;
    }
}

QString PdfReader::fonts() const
{
    return QString::fromUtf8(run(QStringLiteral("pdffonts"), {m_path}));
}

QList<PdfWord> PdfReader::words(int page) const
{
    QList<PdfWord> out;
    for (const PdfWord &w : m_words) {
        if (w.page == page)
            out << w;
    }
    return out;
}

QList<PdfWord> PdfReader::find(const QString &text, int page) const
{
    QList<PdfWord> out;
    for (const PdfWord &w : m_words) {
        // page 0 searches every page. Any other value keeps only the words on that page.
        if (w.text == text && (page == 0 || w.page == page))
            out << w;
    }
    return out;
}

QString PdfReader::pageText(int page) const
{
    QList<PdfWord> ws = words(page);
    std::stable_sort(ws.begin(), ws.end(), [](const PdfWord &a, const PdfWord &b) {
        // Words whose tops differ by at most 2 points count as one line and are ordered left to
        // right. For example, tops of 100.0 and 101.5 share a line, while 100.0 and 103.0 do not.
        // The stable sort keeps the extraction order for exact ties.
        if (std::abs(a.box.top() - b.box.top()) > 2)
            return a.box.top() < b.box.top();
        return a.box.left() < b.box.left();
    });
    QStringList texts;
    for (const PdfWord &w : ws)
        texts << w.text;
    return texts.join(QLatin1Char(' '));
}

QImage PdfReader::render(int page, int dpi) const
{
    // -singlefile makes pdftoppm write prefix plus ".png" with no page-number suffix. The image is
    // loaded and the file is deleted. If the tool failed, the returned QImage is null.
    const QString prefix = m_path + QStringLiteral("-page");
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                     QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                     QString::number(page), QStringLiteral("-singlefile"), m_path, prefix});
    QImage image(prefix + QStringLiteral(".png"));
    QFile::remove(prefix + QStringLiteral(".png"));
    return image;
}
