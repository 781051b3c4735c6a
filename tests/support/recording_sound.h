#pragma once
// Sound outputs for tests: no test plays through the machine's audio device.
#include "platform/sound_player.h"

#include <QStringList>

// Every GUI test program starts with this one installed.
class SilentSound : public SoundOutput {
public:
    void play(const QString&) override {}
};

// Records the files asked for, in order, while it lives.
class RecordingSound : public SoundOutput {
public:
    RecordingSound() : previous_(installedSoundOutput()) { setSoundOutput(this); }
    ~RecordingSound() override { setSoundOutput(previous_); }
    RecordingSound(const RecordingSound&) = delete;
    RecordingSound& operator=(const RecordingSound&) = delete;

    void play(const QString& file) override { played.append(file); }

    QStringList played;

private:
    SoundOutput* previous_;
};
