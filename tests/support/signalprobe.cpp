// An interpreter for a stand-in's script that writes the signals the script was started with,
// blocked and ignored, beside the script, before a shell runs it: a shell clears some of them.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const std::string script = argv[1];
    const std::string signals = script.substr(0, script.rfind('/') + 1) + "signals";
    {
        std::ifstream status("/proc/self/status");
        std::ofstream record(signals + ".tmp");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("SigBlk:", 0) == 0 || line.rfind("SigIgn:", 0) == 0)
                record << line << '\n';
    }
    std::rename((signals + ".tmp").c_str(), signals.c_str());
    char shell[] = "/bin/sh";
    argv[0] = shell;
    execv(shell, argv);
    return 127;
}
