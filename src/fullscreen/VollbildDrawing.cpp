/*
 * Draws the mode-1 and jump screens onto any paint device. Each routine first rejects an empty
 * target, then prepareFrame fills the shared frame of the resources with black and lays the
 * stretched picture over it. Text is then painted into that frame, and copyFrame finally puts the
 * whole frame onto the target. Font sizes are the font's design size times target height over a
 * fixed design height. stretched keeps the last scaled picture, keyed by its cache key and size.
 */
#include "fullscreen/VollbildDrawing.h"

#include "fullscreen/FullScreenResources.h"
#include "fullscreen/ScreenGeometry.h"

#include <QPaintDevice>
#include <QPainter>

namespace {
// 96 dots per inch, so point sizes come out as on an ordinary screen whatever the target.
constexpr int kDotsPerMeter = 3780;
} // namespace

VollbildDrawing::VollbildDrawing(FullScreenResources &resources) : m_resources(resources) {}

QImage &VollbildDrawing::prepareFrame(int width, int height, const QImage &picture)
{
    QImage &frame = m_resources.frame();
    // The frame is reallocated only when the size changes. The max(1, …) keeps QImage from a zero
    // size.
    if (frame.size() != QSize(width, height)) {
        frame = QImage(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
        frame.setDotsPerMeterX(kDotsPerMeter);
        frame.setDotsPerMeterY(kDotsPerMeter);
    }
    // Black under every picture, so an empty picture or one with transparent
    // parts shows the same fill on every screen.
    frame.fill(Qt::black);
    if (!picture.isNull()) {
        QPainter p(&frame);
        // The stretched picture has the frame's size, so it covers it from 0,0.
        p.drawImage(0, 0, stretched(picture, QSize(width, height)));
    }
    return frame;
}

const QImage &VollbildDrawing::stretched(const QImage &picture, QSize size)
{
    // Rescaling happens only for a different picture (its cache key changes) or a new frame size,
    // for example once after the window is resized.
    if (m_stretchedKey != picture.cacheKey() || m_stretched.size() != size) {
        // The picture is stretched to fill the frame, aspect ratio ignored.
        m_stretched = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_stretchedKey = picture.cacheKey();
    }
    return m_stretched;
}

void VollbildDrawing::copyFrame(QPaintDevice &target)
{
    QPainter p(&target);
    // The frame has the target's size, so this is a one-to-one copy in a single drawImage.
    p.drawImage(QRect(0, 0, target.width(), target.height()), m_resources.frame());
}

void VollbildDrawing::DrawVollbildToPaintBox(QPaintDevice &target, int Modus, const WirbeloScreenValues &values)
{
    const int w = target.width();
    const int h = target.height();
    if (w <= 0 || h <= 0)
        return;
    QImage &frame = prepareFrame(w, h, m_resources.picture(FullScreenResources::WirbeloPicture));

    // VFont size 48 on a 1080-pixel-high target gives 48 × 1080 / 640 = 81 points.
    const int size = ScreenGeometry::scaledFontSize(m_resources.VFont.size, h, VFontDesignHeight);
    const std::array<QString, 3> texts = WirbeloScreenTexts::rows(Modus, values);
    const std::array<QRect, 3> rows = ScreenGeometry::wirbeloRows(w, h);
    // Small previews can scale to 0; for example, size 48 at height 6 gives 0.45, rounded to 0,
    // and then the picture is drawn without text.
    if (size > 0) {
        QPainter p(&frame);
        p.setFont(m_resources.VFont.toQFont(size));
        p.setPen(m_resources.VFont.color);
        for (int i = 0; i < 3; ++i) {
            // Clipping keeps a long text inside its own row instead of spilling into the
            // neighbouring rows.
            p.setClipRect(rows[i]);
            p.drawText(rows[i], Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, texts[i]);
        }
    }
    copyFrame(target);
}

void VollbildDrawing::DrawVollbildToPaintBox_NTG_sTARTsCREEN(QPaintDevice &target, int, int)
{
    if (target.width() <= 0 || target.height() <= 0)
        return;
    prepareFrame(target.width(), target.height(), m_resources.picture(FullScreenResources::NtgStartPicture));
    copyFrame(target);
}

void VollbildDrawing::DrawVollBildToPaintBox_NTG_CountDown(QPaintDevice &target, int, int UpdateStatus)
{
    // Countdown 0 gives an empty text, which drawJumpText skips, leaving only the picture.
    drawJumpText(target, m_resources.picture(FullScreenResources::NtgCountdownPicture),
                 UpdateStatus == 0 ? QString() : QString::number(UpdateStatus),
                 m_resources.TextOffsetNTG_Countdown);
}

void VollbildDrawing::DrawVollBildToPaintBox_NTGErgebnis_Screen(QPaintDevice &target, int, int UpdateStatus)
{
    drawJumpText(target, m_resources.picture(FullScreenResources::NtgErgebnisPicture),
                 resultText(UpdateStatus), m_resources.TextOffsetNTG_Ergebnis);
}

void VollbildDrawing::drawJumpText(QPaintDevice &target, const QImage &picture, const QString &text, int offset)
{
    const int w = target.width();
    const int h = target.height();
    if (w <= 0 || h <= 0)
        return;
    QImage &frame = prepareFrame(w, h, picture);
    // NTGFont size 48 at height 1080 gives 48 × 1080 / 273 ≈ 189.9, so 190 points.
    const int size = ScreenGeometry::scaledFontSize(m_resources.NTGFont.size, h, NTGFontDesignHeight);
    if (size > 0 && !text.isEmpty()) {
        // Offset 20 on a 1920-pixel-wide target gives 20 / 100 × 1920 / 2 = 192 pixels to the
        // right.
        const int d = ScreenGeometry::textOffsetPixels(offset, w);
        QPainter p(&frame);
        p.setFont(m_resources.NTGFont.toQFont(size));
        p.setPen(m_resources.NTGFont.color);
        // The rectangle keeps the full width but starts at d, so the centred text moves by d.
        // TextDontClip lets text wider than the rectangle still be drawn.
        p.drawText(QRect(d, 0, w, h), Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, text);
    }
    copyFrame(target);
}

QString VollbildDrawing::resultText(int centimetres)
{
    // Negative values keep their minus sign, e.g. "-3cm".
    return QString::number(centimetres) + QStringLiteral("cm");
}
