#include "app/SoundSignals.h"

#include <QDir>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

SoundSignals::SoundSignals(QObject *parent) : QObject(parent) {}

static QSoundEffect *loadEffect(QObject *parent, const QString &path, bool &found)
{
    found = QFileInfo(path).isReadable();
    if (!found)
        return nullptr;
    auto *effect = new QSoundEffect(parent);
    effect->setSource(QUrl::fromLocalFile(path));
    return effect;
}

void SoundSignals::load(const QString &folder)
{
    unload();
    const QDir dir(folder);
    m_beep = loadEffect(this, dir.filePath(QStringLiteral("beep.wav")), m_beepFound);
    m_hBeep = loadEffect(this, dir.filePath(QStringLiteral("HBeep.wav")), m_hBeepFound);
}

void SoundSignals::playBeep()
{
    if (!m_enabled)
        return;
    ++m_beepCount;
    if (m_beep)
        m_beep->play();
}

void SoundSignals::playHBeep()
{
    if (!m_enabled)
        return;
    ++m_hBeepCount;
    if (m_hBeep)
        m_hBeep->play();
}

void SoundSignals::unload()
{
    delete m_beep;
    delete m_hBeep;
    m_beep = nullptr;
    m_hBeep = nullptr;
}
