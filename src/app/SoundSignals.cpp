#include "app/SoundSignals.h"

#include <QDir>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

SoundSignals::SoundSignals(QObject *parent) : QObject(parent) {}

void SoundSignals::load(const QString &folder)
{
    unload();
    // Only the files are looked at here: opening the audio output waits for
    // the first signal, so a program with sound off never touches it.
    const QDir dir(folder);
    m_beepPath = dir.filePath(QStringLiteral("beep.wav"));
    m_hBeepPath = dir.filePath(QStringLiteral("HBeep.wav"));
    m_beepFound = QFileInfo(m_beepPath).isReadable();
    m_hBeepFound = QFileInfo(m_hBeepPath).isReadable();
}

void SoundSignals::play(QSoundEffect *&effect, const QString &path, bool found)
{
    if (!found)
        return;
    if (!effect) {
        effect = new QSoundEffect(this);
        effect->setSource(QUrl::fromLocalFile(path));
    }
    // A signal asked for while the file is still loading plays once it is loaded.
    effect->play();
}

void SoundSignals::playBeep()
{
    if (!m_enabled)
        return;
    ++m_beepCount;
    play(m_beep, m_beepPath, m_beepFound);
}

void SoundSignals::playHBeep()
{
    if (!m_enabled)
        return;
    ++m_hBeepCount;
    play(m_hBeep, m_hBeepPath, m_hBeepFound);
}

void SoundSignals::unload()
{
    delete m_beep;
    delete m_hBeep;
    m_beep = nullptr;
    m_hBeep = nullptr;
    m_beepFound = false;
    m_hBeepFound = false;
}
