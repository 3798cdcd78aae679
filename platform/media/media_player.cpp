#include "platform/media/media_player.h"

#include "platform/error.h"
#include "platform/os/input_file.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <unistd.h>

namespace {

const char* const kErrorClass = "EMCIDeviceError";

// SDL_mixer has one music stream for the whole process. The audio device stays open while any
// player holds it, and the song last started tells whose music the stream plays.
int audioHolders = 0;
Mix_Music* started = nullptr;

void holdAudio()
{
    if (audioHolders == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            throw Error(SDL_GetError(), kErrorClass);
        if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, 2048) != 0) {
            const std::string text = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            throw Error(text, kErrorClass);
        }
    }
    ++audioHolders;
}

void releaseAudio()
{
    if (--audioHolders == 0) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

[[noreturn]] void cannotOpen(const std::string& path, const std::string& reason)
{
    throw Error("Couldn't open '" + path + "': " + reason, kErrorClass);
}

// Opened without blocking and taken only when it is a regular file: a FIFO given as a song
// would hang the media layer's open for ever, a device have it read without end.
SDL_RWops* openSong(const std::string& path)
{
    InputFile checked(QString::fromStdString(path));
    if (checked.error() != 0)
        cannotOpen(path, std::strerror(checked.error()));
    if (!checked.isRegularFile())
        cannotOpen(path, "it is not a regular file");
    const int fd = checked.release();
    FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        const int error = errno;
        ::close(fd);
        cannotOpen(path, std::strerror(error));
    }
    SDL_RWops* song = SDL_RWFromFP(file, SDL_TRUE);
    if (!song) {
        std::fclose(file);
        cannotOpen(path, SDL_GetError());
    }
    return song;
}

// The media layer chooses the decoder by the name's extension, as for a song opened by name,
// and by the file's first bytes otherwise.
Mix_MusicType typeByName(const std::string& path)
{
    const auto dot = path.rfind('.');
    if (dot != std::string::npos && ::strcasecmp(path.c_str() + dot, ".mp3") == 0)
        return MUS_MP3;
    return MUS_NONE;
}

[[noreturn]] void noDeviceOpen()
{
    throw Error("No MCI device open", kErrorClass);
}

} // namespace

MediaPlayer::MediaPlayer() = default;

MediaPlayer::~MediaPlayer()
{
    close();
    if (holdsAudio_)
        releaseAudio();
}

void MediaPlayer::open()
{
    close();
    if (!holdsAudio_) {
        holdAudio();
        holdsAudio_ = true;
    }
    // The media layer closes the song's file when the song is freed, or at once when it fails.
    music_ = Mix_LoadMUSType_RW(openSong(fileName), typeByName(fileName), 1);
    if (!music_)
        throw Error(Mix_GetError(), kErrorClass);
}

void MediaPlayer::play()
{
    if (!music_)
        noDeviceOpen();
    // Play failures are not reported: the song then just stays silent.
    if (Mix_PlayMusic(music_, 0) == 0)
        started = music_;
}

void MediaPlayer::stop()
{
    if (!music_)
        noDeviceOpen();
    if (started == music_) {
        Mix_HaltMusic();
        started = nullptr;
    }
}

void MediaPlayer::close()
{
    if (!music_)
        return;
    // Freeing the music that plays halts it first.
    Mix_FreeMusic(music_);
    if (started == music_)
        started = nullptr;
    music_ = nullptr;
}

MediaPlayer::State MediaPlayer::state() const
{
    if (!music_)
        return State::NothingOpen;
    return started == music_ && Mix_PlayingMusic() ? State::Playing : State::Silent;
}

double MediaPlayer::position() const
{
    return music_ ? Mix_GetMusicPosition(music_) : 0.0;
}
