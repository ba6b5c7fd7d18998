// The qnhost commands: show a plug-in, run an audio file through it.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "pluginhost.h"

struct AudioFile;

struct ProcessOptions
{
    int blockSize = 512;
    double sampleRate = 0; // 0: the input file's rate
    std::vector<std::pair<std::string, std::string>> settings; // name or index, normalised value
    int program = -1;
    bool playing = false;
};

// The editor commands: the settings of process, an optional input file played through the
// plug-in first (so that meters show something), and the idle calls of a snapshot.
struct EditorOptions : ProcessOptions
{
    std::string input;
    int idleCalls = 3;
};

// Each returns the process exit code; failures print one line on stderr.
int runInfo(const std::string& pluginPath);
int runProcess(const std::string& pluginPath, const std::string& inputPath,
               const std::string& outputPath, const ProcessOptions& options);

// Renders the editor offscreen after the idle calls and writes it as a PNG file.
int runSnapshot(const std::string& pluginPath, const std::string& outputPath,
                const EditorOptions& options);
// Shows the editor in an X11 window until the user closes it.
int runWindow(const std::string& pluginPath, const EditorOptions& options);

// Prints "qnhost: message" on stderr and returns 1.
int fail(const std::string& message);

// What every command does before audio: open the plug-in, give it the sample rate and block
// size, select the program and set the parameters. An empty text, or the reason it failed.
std::string preparePlugin(PluginHost& host, double sampleRate, const ProcessOptions& options);
// Runs the whole input through the plug-in, block by block, into output; afterBlock, when
// given, hears how many frames have been played after each block.
void processAudio(PluginHost& host, const AudioFile& input, AudioFile& output, int blockSize,
                  const std::function<void(long)>& afterBlock = {});
// Loads the plug-in, printing the reason when it fails.
bool loadPlugin(PluginHost& host, const std::string& path);
