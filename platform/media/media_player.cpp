#include "platform/media/media_player.h"

MediaPlayer::MediaPlayer() = default;
MediaPlayer::~MediaPlayer() = default;
void MediaPlayer::Open() {}
void MediaPlayer::Play() {}
void MediaPlayer::Stop() {}
void MediaPlayer::Close() {}
