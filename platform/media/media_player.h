#pragma once
#include <string>

// Plays one song at a time, once, in the background.
class MediaPlayer {
public:
    MediaPlayer();
    ~MediaPlayer();
    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

    std::string FileName;

    void Open();
    void Play();
    void Stop();
    void Close();
};
