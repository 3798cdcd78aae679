#include "platform/media/media_player.h"

#include "platform/os/error.h"

#include <SDL.h>
#include <SDL_mixer.h>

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
    music_ = Mix_LoadMUS(fileName.c_str());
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
