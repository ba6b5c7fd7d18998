// FakeXdgOpen: a stand-in xdg-open, first in the search path while it lives, that writes its
// argument count and arguments to a file and exits, or first waits until it is let go; and
// what the openers leave behind.
#pragma once

#include "readfile.h"

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

class FakeXdgOpen
{
public:
    // A held stand-in runs on until release() (or 30 s), and writes which of the two came
    // first before its arguments. The script is run by `interpreter`: one that records the
    // signals it was started with (tests/support/signalprobe.cpp) lets a test read them.
    explicit FakeXdgOpen(bool held = false, const std::string& interpreter = "/bin/sh")
    {
        char pattern[] = "/tmp/qn_opener_XXXXXX";
        folder = mkdtemp(pattern);
        record = folder + "/arguments";
        pidFile = folder + "/pid";
        signalFile = folder + "/signals";
        go = folder + "/go";
        const std::string program = folder + "/xdg-open";
        std::ofstream script(program);
        script << "#!" << interpreter << "\necho $$ > '" << pidFile << ".tmp'\nmv '" << pidFile
               << ".tmp' '" << pidFile << "'\n";
        if (held)
            script << "i=0\nwhile [ ! -e '" << go << "' ] && [ $i -lt 300 ]; do sleep 0.1; "
                   << "i=$((i+1)); done\n[ -e '" << go
                   << "' ] && echo released > '" << record << ".tmp' || echo 'timed out' > '"
                   << record << ".tmp'\n";
        script << "printf '%s\\n' \"$#\" \"$@\" >> '" << record << ".tmp'\nmv '" << record
               << ".tmp' '" << record << "'\n";
        script.close();
        chmod(program.c_str(), 0755);
        savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (folder + ":" + savedPath).c_str(), 1);
    }
    ~FakeXdgOpen()
    {
        release();
        setenv("PATH", savedPath.c_str(), 1);
        std::filesystem::remove_all(folder);
    }
    FakeXdgOpen(const FakeXdgOpen&) = delete;
    FakeXdgOpen& operator=(const FakeXdgOpen&) = delete;

    // What the stand-in received, once it has run.
    std::string received() const { return waitFor(record) ? readFile(record) : ""; }

    // The signals that a stand-in run by the signal probe started with blocked, and ignored,
    // as masks (bit n - 1 for signal n), once it has run; every signal when it wrote none.
    uint64_t blockedSignals() const { return signalMask("SigBlk:"); }
    uint64_t ignoredSignals() const { return signalMask("SigIgn:"); }

    // The stand-in's process number, once it has started; 0 if it never did.
    pid_t pid() const
    {
        return waitFor(pidFile) ? static_cast<pid_t>(std::stol(readFile(pidFile))) : 0;
    }

    // Whether the stand-in has started, without waiting.
    bool started() const { return access(pidFile.c_str(), F_OK) == 0; }

    // Lets a held stand-in finish.
    void release() const { std::ofstream(go) << "go"; }

    // Waits until the stand-in has ended; true when it is left behind as a finished child of
    // this process, which nobody collected.
    bool leftFinishedChild() const
    {
        const pid_t opener = pid();
        received();
        for (int i = 0; i < 500 && !hasEnded(opener); i++)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return hasEnded(opener) && parentOf(opener) == getpid();
    }

    // This process's children that have ended and were not collected.
    static int finishedChildren()
    {
        int finished = 0;
        for (const auto& entry : std::filesystem::directory_iterator("/proc"))
        {
            const std::string stat = readFile(entry.path().string() + "/stat");
            finished += stateOf(stat) == 'Z' && parentIn(stat) == getpid();
        }
        return finished;
    }

    // Gone, or finished and not yet collected by its parent.
    static bool hasEnded(pid_t process)
    {
        const std::string stat = statOf(process);
        return stat.empty() || stateOf(stat) == 'Z';
    }

    std::string folder;

private:
    static bool waitFor(const std::string& file)
    {
        for (int i = 0; i < 3500 && access(file.c_str(), F_OK) != 0; i++)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return access(file.c_str(), F_OK) == 0;
    }

    uint64_t signalMask(const std::string& name) const
    {
        received();
        const std::string signals = readFile(signalFile);
        const size_t line = signals.find(name);
        return line == std::string::npos
                   ? ~uint64_t(0)
                   : std::strtoull(signals.c_str() + line + name.size(), nullptr, 16);
    }

    static std::string statOf(pid_t process)
    {
        return readFile("/proc/" + std::to_string(process) + "/stat");
    }

    // "pid (name) state ppid ...": the name may hold spaces and parentheses.
    static char stateOf(const std::string& stat)
    {
        const size_t close = stat.rfind(')');
        return close == std::string::npos || close + 4 > stat.size() ? 0 : stat[close + 2];
    }
    static long parentIn(const std::string& stat)
    {
        const size_t close = stat.rfind(')');
        if (close == std::string::npos || close + 4 > stat.size())
            return 0;
        return std::strtol(stat.c_str() + close + 4, nullptr, 10);
    }

    static long parentOf(pid_t process) { return parentIn(statOf(process)); }

    std::string record;
    std::string pidFile;
    std::string signalFile;
    std::string go;
    std::string savedPath;
};
