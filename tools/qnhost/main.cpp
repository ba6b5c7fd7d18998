// qnhost: a command-line VST 2.4 host that shows a plug-in and runs audio files through it.
#include "commands.h"

#include <cstdlib>
#include <cstring>
#include <iostream>

namespace
{
const char* const kUsage =
    "usage:\n"
    "  qnhost info PLUGIN\n"
    "  qnhost process PLUGIN IN OUT [--block N] [--rate HZ] [--set NAME_OR_INDEX=VALUE]...\n"
    "                               [--program N] [--playing]\n"
    "VALUE is the normalised parameter value (0 to 1), as hosts store it. OUT is written as\n"
    "32-bit float WAV.\n";

int usage(const std::string& problem)
{
    std::cerr << "qnhost: " << problem << "\n" << kUsage;
    return 2;
}

bool parseInt(const char* text, int minimum, int& value)
{
    char* end = nullptr;
    long parsed = std::strtol(text, &end, 10);
    if (*text == 0 || *end != 0 || parsed < minimum || parsed > 1 << 24)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

int parseProcess(int argc, char** argv)
{
    if (argc < 5)
        return usage("process needs PLUGIN, IN and OUT");
    ProcessOptions options;
    for (int i = 5; i < argc; i++)
    {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--playing")
            options.playing = true;
        else if (!hasValue)
            return usage("option " + option + " needs a value or is unknown");
        else if (option == "--block")
        {
            if (!parseInt(argv[++i], 1, options.blockSize))
                return usage("--block needs a positive whole number");
        }
        else if (option == "--rate")
        {
            int rate = 0;
            if (!parseInt(argv[++i], 1, rate))
                return usage("--rate needs a positive whole number of hertz");
            options.sampleRate = rate;
        }
        else if (option == "--program")
        {
            if (!parseInt(argv[++i], 0, options.program))
                return usage("--program needs a program number");
        }
        else if (option == "--set")
        {
            const std::string setting = argv[++i];
            const size_t equals = setting.find('=');
            if (equals == std::string::npos || equals == 0)
                return usage("--set needs NAME_OR_INDEX=VALUE");
            options.settings.emplace_back(setting.substr(0, equals), setting.substr(equals + 1));
        }
        else
            return usage("unknown option " + option);
    }
    return runProcess(argv[2], argv[3], argv[4], options);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return usage("a command and a plug-in are needed");
    const std::string command = argv[1];
    if (command == "info")
        return argc == 3 ? runInfo(argv[2]) : usage("info takes only the plug-in");
    if (command == "process")
        return parseProcess(argc, argv);
    return usage("unknown command " + command);
}
