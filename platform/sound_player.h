#pragma once
// Wave and MP3 sounds (the media player control of the forms). Nothing waits for a sound to
// end, and a machine without an audio device still plays: the media back end logs its errors
// and the program goes on.
#include <QObject>
#include <QString>

class QMediaPlayer;

// Where the sounds go instead of the media players: tests install one that records the files,
// so that no test needs an audio device.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void play(const QString& file) = 0;
};

// Null gives the sounds back to the media players.
void setSoundOutput(SoundOutput* output);
SoundOutput* installedSoundOutput();

// One media player control (the board's MediaPlayer1). Its media back end starts on the first
// sound: starting it costs hundreds of milliseconds (the platform's plugins), which the way to
// the main window should not pay.
class SoundPlayer : public QObject {
    Q_OBJECT
public:
    explicit SoundPlayer(QObject* parent = nullptr);

    // Stops what plays and plays the file from its start; false when the file cannot be read.
    bool play(const QString& file);

private:
    QMediaPlayer* player_ = nullptr;
};
