#pragma once
// Reads a PDF back with poppler's tools: page count and size (pdfinfo), the
// words with their boxes in points (pdftotext -bbox), the fonts (pdffonts),
// a page as an image (pdftoppm).

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

struct PdfWord {
    int page = 0; // from 1
    QString text;
    QRectF box;   // points, origin top left
};

class PdfReader {
public:
    // Keeps the bytes in a temporary file for the tools.
    explicit PdfReader(const QByteArray &pdf);
    explicit PdfReader(const QString &path);
    ~PdfReader();
    PdfReader(const PdfReader &) = delete;
    PdfReader &operator=(const PdfReader &) = delete;

    bool valid() const { return m_pages > 0; }
    int pages() const { return m_pages; }
    QSizeF pageSize() const { return m_pageSize; }
    QString info() const { return m_info; }
    QString fonts() const;
    const QList<PdfWord> &words() const { return m_words; }
    QList<PdfWord> words(int page) const;
    QList<PdfWord> find(const QString &text, int page = 0) const;
    // The page's words top to bottom, joined with blanks.
    QString pageText(int page) const;
    // A page rendered at dpi.
    QImage render(int page, int dpi) const;

private:
    void read();

    QString m_path;
    QByteArray m_keep;
    int m_pages = 0;
    QSizeF m_pageSize;
    QString m_info;
    QList<PdfWord> m_words;
};
