// AudioFile: a whole audio file in memory as one float array per channel (libsndfile).
#pragma once

#include <string>
#include <vector>

struct AudioFile
{
    int sampleRate = 0;
    std::vector<std::vector<float>> channels;

    long frames() const { return channels.empty() ? 0 : static_cast<long>(channels[0].size()); }
};

// Reads any format libsndfile knows; false with a reason in error.
bool readAudioFile(const std::string& path, AudioFile& file, std::string& error);

// Writes 32-bit float WAV through a temporary file renamed into place, so that a failed
// write leaves no partial file behind.
bool writeAudioFile(const std::string& path, const AudioFile& file, std::string& error);
