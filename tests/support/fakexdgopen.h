// FakeXdgOpen: a stand-in xdg-open, first in the search path while it lives, that writes its
// argument count and arguments to a file and exits; and the finished children it leaves.
#pragma once

#include "readfile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

class FakeXdgOpen
{
public:
    FakeXdgOpen()
    {
        char pattern[] = "/tmp/qn_opener_XXXXXX";
        folder = mkdtemp(pattern);
        record = folder + "/arguments";
        const std::string program = folder + "/xdg-open";
        std::ofstream script(program);
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << record << ".tmp'\nmv '"
               << record << ".tmp' '" << record << "'\n";
        script.close();
        chmod(program.c_str(), 0755);
        savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (folder + ":" + savedPath).c_str(), 1);
    }
    ~FakeXdgOpen()
    {
        setenv("PATH", savedPath.c_str(), 1);
        std::filesystem::remove_all(folder);
    }
    FakeXdgOpen(const FakeXdgOpen&) = delete;
    FakeXdgOpen& operator=(const FakeXdgOpen&) = delete;

    // What the stand-in received, once it has run.
    std::string received() const
    {
        for (int i = 0; i < 500 && access(record.c_str(), F_OK) != 0; i++)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return readFile(record);
    }

    // This process's children that have ended and were not collected.
    static int finishedChildren()
    {
        int finished = 0;
        for (const auto& entry : std::filesystem::directory_iterator("/proc"))
        {
            // "pid (name) state ppid ...": the name may hold spaces and parentheses.
            const std::string stat = readFile(entry.path().string() + "/stat");
            const size_t close = stat.rfind(')');
            if (close == std::string::npos || close + 4 > stat.size())
                continue;
            const char state = stat[close + 2];
            const long parent = std::strtol(stat.c_str() + close + 4, nullptr, 10);
            finished += state == 'Z' && parent == getpid();
        }
        return finished;
    }

    // Waits until the stand-in has run and ended; true when a finished child is left
    // uncollected (this one, and perhaps others before it).
    bool ranAndLeftFinished() const
    {
        received();
        for (int i = 0; i < 500 && finishedChildren() == 0; i++)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return finishedChildren() > 0;
    }

    std::string folder;

private:
    std::string record;
    std::string savedPath;
};
