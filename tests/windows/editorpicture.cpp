// editorpicture: opens a plug-in's editor in a window as a Windows host does, after the
// given parameter settings, writes what the window shows as a PNG file and compares it with
// the Linux drawing of the same editor.
//   editorpicture PLUGIN.dll OUT.png [--set INDEX=VALUE]... [--compare LINUX.png BACKGROUND.png]
// Exits with 0 when the pictures match (or nothing was to be compared), 1 otherwise.
#include "picture.h"
#include "win32editorhost.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// As qnhost's snapshot: the same rate, block size and number of idle calls.
constexpr float kSampleRate = 44100.f;
constexpr int kBlockSize = 512;
constexpr int kIdleCalls = 3;

// What the command line asks for; linuxDrawing stays empty unless --compare was given, and main
// reads that emptiness as "nothing to compare".
struct Options
{
    std::string plugin;
    std::string output;
    // Index and value pairs kept in command-line order and applied in that order, so a later --set
    // of the same index is set last.
    std::vector<std::pair<int, float>> settings;
    std::string linuxDrawing;
    std::string background;
};

// Fails on fewer than two positional arguments, on an unknown word, or on an option short of its
// operands: "--compare a.png" at the end fails because i + 2 < argc does not hold.
bool parse(int argc, char** argv, Options& options)
{
    if (argc < 3)
        return false;
    options.plugin = argv[1];
    options.output = argv[2];
    for (int i = 3; i < argc; i++)
    {
        const std::string argument = argv[i];
        if (argument == "--set" && i + 1 < argc)
        {
            // The pre-increment consumes the operand, so the loop's own increment moves on to the
            // next option.
            const std::string setting = argv[++i];
            const size_t equals = setting.find('=');
            if (equals == std::string::npos)
                return false;
            // A part that is not a number reads as 0, so "2=abc" gives parameter 2 the value 0.
            options.settings.emplace_back(std::atoi(setting.substr(0, equals).c_str()),
                                          std::strtof(setting.c_str() + equals + 1, nullptr));
        }
        else if (argument == "--compare" && i + 2 < argc)
        {
            options.linuxDrawing = argv[++i];
            options.background = argv[++i];
        }
        else
            return false;
    }
    return true;
}

std::string withoutExtension(const std::string& path)
{
    // "out/pic.png" gives "out/pic", to which compare adds "_difference.png".
    const size_t dot = path.find_last_of('.');
    return dot == std::string::npos ? path : path.substr(0, dot);
}

// Returns 0 on a match and 1 on a mismatch or an unreadable file; only a mismatch writes the
// difference picture.
int compare(PictureFiles& files, const Picture& shown, const Options& options)
{
    Picture linuxDrawing;
    Picture background;
    if (!files.read(options.linuxDrawing, linuxDrawing) ||
        !files.read(options.background, background))
    {
        std::fprintf(stderr, "cannot read %s or %s\n", options.linuxDrawing.c_str(),
                     options.background.c_str());
        return 1;
    }
    const PictureComparison comparison = comparePictures(shown, linuxDrawing, background);
    // The description is printed whether or not the pictures match.
    std::printf("%s\n", comparison.describe().c_str());
    if (comparison.matches())
        return 0;
    files.write(withoutExtension(options.output) + "_difference.png",
                differencePicture(shown, linuxDrawing));
    return 1;
}
} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options))
    {
        std::fprintf(stderr, "usage: editorpicture PLUGIN.dll OUT.png [--set INDEX=VALUE]... "
                             "[--compare LINUX.png BACKGROUND.png]\n");
        // 2 marks a usage error, apart from the 1 of a failure or a mismatch.
        return 2;
    }
    PictureFiles files;
    PluginHost host;
    if (!host.load(options.plugin))
    {
        std::fprintf(stderr, "%s\n", host.error().c_str());
        return 1;
    }
    host.dispatch(effOpen);
    // The rate travels in the float argument, the block size in the integer value.
    host.dispatch(effSetSampleRate, 0, 0, nullptr, kSampleRate);
    host.dispatch(effSetBlockSize, 0, kBlockSize);
    for (const auto& setting : options.settings)
        host.setParameter(setting.first, setting.second);
    // Switched on after the settings and before the editor opens, and switched off again only once
    // the window is gone.
    host.dispatch(effMainsChanged, 0, 1);
    Picture shown;
    {
        Win32EditorHost window;
        std::string error;
        if (!window.open(host, error))
        {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        window.idle(kIdleCalls);
        shown = window.capture();
        if (shown.width != window.width() || shown.height != window.height())
        {
            std::fprintf(stderr, "the window shows %d x %d, the editor is %d x %d\n",
                         shown.width, shown.height, window.width(), window.height());
            return 1;
        }
    }
    host.dispatch(effMainsChanged, 0, 0);
    host.close();
    if (!files.write(options.output, shown))
    {
        std::fprintf(stderr, "cannot write %s\n", options.output.c_str());
        return 1;
    }
    // The PNG is already written, so a comparison only adds its verdict.
    return options.linuxDrawing.empty() ? 0 : compare(files, shown, options);
}
