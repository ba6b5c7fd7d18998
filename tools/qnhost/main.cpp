// qnhost: a command-line VST 2.4 host that shows a plug-in and its editor and runs audio files
// through it.
#include "commands.h"

#include <cstdlib>
#include <cstring>
#include <iostream>

namespace
{
// Printed after every problem reported by usage, so each command-line error also shows the full
// syntax.
const char* const kUsage =
    "usage:\n"
    "  qnhost info PLUGIN\n"
    "  qnhost process PLUGIN IN OUT [--block N] [--rate HZ] [--set NAME_OR_INDEX=VALUE]...\n"
    "                               [--program N] [--playing]\n"
    "  qnhost snapshot PLUGIN OUT.png [--input FILE] [--idle N] [options of process]\n"
    "  qnhost window PLUGIN [--input FILE] [options of process]\n"
    "VALUE is the normalised parameter value (0 to 1), as hosts store it. OUT is written as\n"
    "32-bit float WAV. snapshot opens the editor offscreen, plays FILE through the plug-in\n"
    "with about 30 idle calls per second of audio, as a host does, and draws the editor after\n"
    "N more idle calls (3); window plays FILE first and shows the editor until it is closed.\n";

int usage(const std::string& problem)
{
    // Returns 2 as the exit status for any command-line mistake, before any run function is
    // called.
    std::cerr << "qnhost: " << problem << "\n" << kUsage;
    return 2;
}

bool parseInt(const char* text, int minimum, int& value)
{
    char* end = nullptr;
    // Accepts only text that is wholly a base-10 number between minimum and 1 << 24 (16777216);
    // "12x" fails because end stops at 'x', and an empty text fails on the first test. The upper
    // limit also makes the cast to int lossless.
    long parsed = std::strtol(text, &end, 10);
    if (*text == 0 || *end != 0 || parsed < minimum || parsed > 1 << 24)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

// Reads the options from argv[first] on; --input and --idle only for the editor commands.
// An empty text, or what is wrong.
std::string parseOptions(int argc, char** argv, int first, bool editor, EditorOptions& options)
{
    for (int i = first; i < argc; i++)
    {
        const std::string option = argv[i];
        // Checked before any option that takes a value, so a last option with nothing after it is
        // reported here whether it is known or not; only --playing stands alone.
        const bool hasValue = i + 1 < argc;
        if (option == "--playing")
            options.playing = true;
        else if (!hasValue)
            return "option " + option + " needs a value or is unknown";
        else if (option == "--block")
        {
            // The ++i consumes the value, so the loop resumes at the next option.
            if (!parseInt(argv[++i], 1, options.blockSize))
                return "--block needs a positive whole number";
        }
        else if (option == "--rate")
        {
            int rate = 0;
            if (!parseInt(argv[++i], 1, rate))
                return "--rate needs a positive whole number of hertz";
            options.sampleRate = rate;
        }
        else if (option == "--program")
        {
            if (!parseInt(argv[++i], 0, options.program))
                return "--program needs a program number";
        }
        else if (option == "--set")
        {
            const std::string setting = argv[++i];
            const size_t equals = setting.find('=');
            // An empty name ("=0.5") is refused, but an empty value ("gain=") is kept as it is,
            // because the value is not checked here.
            if (equals == std::string::npos || equals == 0)
                return "--set needs NAME_OR_INDEX=VALUE";
            // Settings keep their command-line order, and a repeated name is stored again rather
            // than replaced.
            options.settings.emplace_back(setting.substr(0, equals), setting.substr(equals + 1));
        }
        else if (editor && option == "--input")
            options.input = argv[++i];
        else if (editor && option == "--idle")
        {
            if (!parseInt(argv[++i], 1, options.idleCalls))
                return "--idle needs a positive number of idle calls";
        }
        else
            return "unknown option " + option;
    }
    return "";
}

int parseProcess(int argc, char** argv)
{
    // argv[0] to argv[4] hold the program, command, PLUGIN, IN and OUT, so options start at index
    // 5.
    if (argc < 5)
        return usage("process needs PLUGIN, IN and OUT");
    EditorOptions options;
    const std::string problem = parseOptions(argc, argv, 5, false, options);
    return problem.empty() ? runProcess(argv[2], argv[3], argv[4], options) : usage(problem);
}

int parseSnapshot(int argc, char** argv)
{
    if (argc < 4)
        return usage("snapshot needs PLUGIN and OUT.png");
    EditorOptions options;
    const std::string problem = parseOptions(argc, argv, 4, true, options);
    return problem.empty() ? runSnapshot(argv[2], argv[3], options) : usage(problem);
}

int parseWindow(int argc, char** argv)
{
    // Needs no count check, because main has already required argc of at least 3, so argv[2] is
    // the plug-in.
    EditorOptions options;
    const std::string problem = parseOptions(argc, argv, 3, true, options);
    return problem.empty() ? runWindow(argv[2], options) : usage(problem);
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
    if (command == "snapshot")
        return parseSnapshot(argc, argv);
    if (command == "window")
        return parseWindow(argc, argv);
    return usage("unknown command " + command);
}
