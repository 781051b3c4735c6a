#include "platform/sound_player.h"

#include <QAudioOutput>
#include <QFile>
#include <QMediaPlayer>
#include <QUrl>

namespace {

SoundOutput* g_soundOutput = nullptr;

} // namespace

void setSoundOutput(SoundOutput* output) { g_soundOutput = output; }

SoundOutput* installedSoundOutput() { return g_soundOutput; }

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {}

bool SoundPlayer::play(const QString& file) {
    // The media back end reports an unreadable file only later, in a signal nobody waits for.
    if (QFile probe(file); !probe.open(QIODevice::ReadOnly))
        return false;
    if (g_soundOutput) {
        g_soundOutput->play(file);
        return true;
    }
    if (!player_) {
        player_ = new QMediaPlayer(this);
        player_->setAudioOutput(new QAudioOutput(player_));
    }
    player_->stop();
    player_->setSource(QUrl::fromLocalFile(file));
    player_->play();
    return true;
}
