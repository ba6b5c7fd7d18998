// AudioFile: a whole audio file in memory as one float array per channel (libsndfile).
#include "audiofile.h"

#include <sndfile.h>

#include <cstdio>

bool readAudioFile(const std::string& path, AudioFile& file, std::string& error)
{
    // Zeroed info has format 0, which lets libsndfile detect the format from the file.
    SF_INFO info{};
    SNDFILE* sound = sf_open(path.c_str(), SFM_READ, &info);
    if (!sound)
    {
        // With a null handle, sf_strerror reports the error of the failed sf_open.
        error = "cannot read " + path + ": " + sf_strerror(nullptr);
        return false;
    }
    // libsndfile returns frames interleaved: frame i, channel c sits at i × channels + c, so 2
    // channels × 100 frames take 200 floats.
    std::vector<float> interleaved(static_cast<size_t>(info.frames) * info.channels);
    sf_count_t read = sf_readf_float(sound, interleaved.data(), info.frames);
    // The handle is closed before the count is checked, so it is released on both paths.
    sf_close(sound);
    // A short read fails the whole file, and file keeps its previous contents.
    if (read != info.frames)
    {
        error = "cannot read " + path + ": the file ends early";
        return false;
    }
    file.sampleRate = info.samplerate;
    // Any channels file already held are replaced, and each new channel gets exactly info.frames
    // samples.
    file.channels.assign(info.channels, std::vector<float>(info.frames));
    for (sf_count_t i = 0; i < info.frames; i++)
        for (int c = 0; c < info.channels; c++)
            file.channels[c][i] = interleaved[i * info.channels + c];
    return true;
}

bool writeAudioFile(const std::string& path, const AudioFile& file, std::string& error)
{
    const std::string partial = path + ".part";
    SF_INFO info{};
    info.samplerate = file.sampleRate;
    info.channels = static_cast<int>(file.channels.size());
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* sound = sf_open(partial.c_str(), SFM_WRITE, &info);
    if (!sound)
    {
        error = "cannot write " + path + ": " + sf_strerror(nullptr);
        return false;
    }
    // frames() is the length of channel 0, so every other channel must hold at least that many
    // samples.
    std::vector<float> interleaved(static_cast<size_t>(file.frames()) * info.channels);
    for (long i = 0; i < file.frames(); i++)
        for (int c = 0; c < info.channels; c++)
            interleaved[i * info.channels + c] = file.channels[c][i];
    sf_count_t written = sf_writef_float(sound, interleaved.data(), file.frames());
    bool closed = sf_close(sound) == 0;
    // A short write, a failed close or a failed rename all remove the .part file and give the same
    // message.
    if (written != file.frames() || !closed || std::rename(partial.c_str(), path.c_str()) != 0)
    {
        std::remove(partial.c_str());
        error = "cannot write " + path;
        return false;
    }
    return true;
}
