#pragma once
// A sound control whose media back end starts on the first sound: starting it costs hundreds
// of milliseconds (the platform's plugins), which the way to the main window should not pay.
#include <QObject>
#include <QString>

class QMediaPlayer;

class SoundPlayer : public QObject {
    Q_OBJECT
public:
    explicit SoundPlayer(QObject* parent = nullptr);

    // Stops what plays and plays the file from its start.
    void play(const QString& file);

private:
    QMediaPlayer* player_ = nullptr;
};
