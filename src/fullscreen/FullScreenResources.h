#pragma once
// What both full-screen windows draw with: four background pictures, two
// fonts, two text offsets and the one off-screen frame every screen is
// composed in. Created once by the main window, read by the drawing routines,
// changed by the options dialog; a chosen picture or font shows the next time
// a screen is drawn.

#include "fullscreen/ScreenFont.h"

#include <QImage>
#include <QString>
#include <array>

class FullScreenResources {
public:
    enum Picture { WirbeloPicture = 0, NtgStartPicture, NtgCountdownPicture, NtgErgebnisPicture };
    static constexpr int PictureCount = 4;

    // CreateVollBildData: empty pictures, the frame, the platform default fonts.
    FullScreenResources();

    // Loads a JPEG, BMP or PNG file into a picture. A file that cannot be read
    // as one of them leaves the picture as it was and answers false.
    bool loadPicture(Picture picture, const QString &path);
    // LoadVollBildData: loads every picture whose path is not empty; a file
    // that cannot be loaded leaves its picture empty.
    void LoadVollBildData();

    const QImage &picture(Picture picture) const { return m_pictures[picture]; }
    void setPicture(Picture picture, const QImage &image) { m_pictures[picture] = image; }
    void clearPicture(Picture picture) { m_pictures[picture] = QImage(); }

    // The stored file names ("Pfad", "PfadNTGStart", "PfadNTGCountdown", "PfadNTGErgebnis").
    QString path(Picture picture) const { return m_paths[picture]; }
    void setPath(Picture picture, const QString &path) { m_paths[picture] = path; }

    ScreenFont VFont;        // mode-1 screen; design size on a 640-pixel-high surface
    ScreenFont NTGFont;      // jump screens; design size on a 273-pixel-high surface
    int TextOffsetNTG_Countdown = 0; // -100..100, percent of half the width
    int TextOffsetNTG_Ergebnis = 0;

    // The off-screen frame bitmap, resized by every drawing call.
    QImage &frame() { return m_frame; }

private:
    std::array<QImage, PictureCount> m_pictures;
    std::array<QString, PictureCount> m_paths;
    QImage m_frame;
};
