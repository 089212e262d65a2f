/*
 * Holds the full-screen pictures, their paths, the fonts and the frame. loadPicture decodes one
 * file, and LoadVollBildData walks over the four stored paths with it.
 */
#include "fullscreen/FullScreenResources.h"

#include <QImageReader>

FullScreenResources::FullScreenResources()
    : VFont(ScreenFont::platformDefault()), NTGFont(ScreenFont::platformDefault())
{
}

bool FullScreenResources::loadPicture(Picture picture, const QString &path)
{
    QImageReader reader(path);
    // The format is checked before any decoding.
    const QByteArray format = reader.format();
    // The pictures are JPEG, BMP or PNG files; anything else is refused.
    if (format != "jpeg" && format != "bmp" && format != "png")
        return false;
    QImage image = reader.read();
    if (image.isNull())
        return false;
    // The picture is replaced only on success.
    m_pictures[picture] = std::move(image);
    return true;
}

void FullScreenResources::LoadVollBildData()
{
    for (int i = 0; i < PictureCount; ++i) {
        const auto picture = static_cast<Picture>(i);
        // An empty path keeps the current picture, while a failed load empties it.
        if (m_paths[i].isEmpty())
            continue;
        if (!loadPicture(picture, m_paths[i]))
            clearPicture(picture);
    }
}
