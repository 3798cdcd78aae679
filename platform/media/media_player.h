#pragma once
#include <string>

struct _Mix_Music;

// Plays one song at a time, once, in the background (SDL2_mixer). Set fileName, then open() and
// play(). The audio device is opened on the first open(), so a program that plays nothing never
// touches the sound system.
//
// Errors are Error exceptions: a failed open() carries the media layer's own text and leaves
// nothing open; play() and stop() with nothing open fail with "No MCI device open".
class MediaPlayer {
public:
    MediaPlayer();
    ~MediaPlayer();
    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

    // UTF-8 path of the song that the next open() opens.
    std::string fileName;

    // Closes the open song, if any (which silences it), then opens fileName.
    void open();
    // Starts the open song from its beginning and returns at once; it plays to its end, once.
    // A song that the device cannot start stays silent, unreported.
    void play();
    // Silences the open song, which stays open; stopping a silent song changes nothing.
    void stop();
    // Closes the open song; with nothing open, does nothing.
    void close();

    enum class State { NothingOpen, Playing, Silent };
    // Silent: open, but stopped, finished or never started.
    State state() const;
    // Seconds into the open song (0 with nothing open).
    double position() const;

private:
    _Mix_Music* music_ = nullptr;
    bool holdsAudio_ = false;
};
