#pragma once
// The music of a demo movie: a slow chord that swells and fades with the
// movie, as a stream sound of the main timeline (ADPCM, 22.05 kHz), a
// block a frame. It stays silent when the user turned music off.
#include <string>

// The stream's head, among the movie's definitions before its first frame.
std::string MusicHead();
// The block of frame (from 0) of a movie of frames frames.
std::string MusicBlock(int frame, int frames);
// The first frame's script that turns the music down when the screen
// saver says music is off ("SS_Music" is "2").
std::string MusicSwitch();
