// RecordingOpener: an address opener for tests that keeps the addresses instead of opening
// them, installed for its lifetime.
#pragma once

#include "os/addressopener.h"

#include <string>
#include <vector>

class RecordingOpener : public AddressOpener
{
public:
    RecordingOpener() { setAddressOpener(this); }
    ~RecordingOpener() override { setAddressOpener(nullptr); }
    RecordingOpener(const RecordingOpener&) = delete;
    RecordingOpener& operator=(const RecordingOpener&) = delete;

    bool open(const std::string& address) override
    {
        opened.push_back(address);
        return true;
    }

    std::vector<std::string> opened;
};
