/*
 * Plays one sound file at a time through a media player that is built on the first call and reused
 * afterwards.
 */
#include "core/ui/sound_player.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {}

void SoundPlayer::play(const QString& file) {
    if (!player_) {
        player_ = new QMediaPlayer(this);
        player_->setAudioOutput(new QAudioOutput(player_));
    }
    player_->stop();
    player_->setSource(QUrl::fromLocalFile(file));
    player_->play();
}
