// The qnhost commands: show a plug-in, run an audio file through it.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct ProcessOptions
{
    int blockSize = 512;
    double sampleRate = 0; // 0: the input file's rate
    std::vector<std::pair<std::string, std::string>> settings; // name or index, normalised value
    int program = -1;
    bool playing = false;
};

// Each returns the process exit code; failures print one line on stderr.
int runInfo(const std::string& pluginPath);
int runProcess(const std::string& pluginPath, const std::string& inputPath,
               const std::string& outputPath, const ProcessOptions& options);

// Prints "qnhost: message" on stderr and returns 1.
int fail(const std::string& message);
