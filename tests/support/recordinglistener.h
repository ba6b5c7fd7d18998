// RecordingListener: a control listener for tests that keeps every report in order.
#pragma once

#include "vstgui/control.h"

#include <string>
#include <vector>

class RecordingListener : public CControlListener
{
public:
    struct Event
    {
        std::string what; // "value", "begin", "end" or "modifier"
        int32_t tag;
        float value;
    };

    void valueChanged(CControl* control) override { add("value", control); }
    int32_t controlModifierClicked(CControl* control, CButtonState) override
    {
        add("modifier", control);
        return takeModifierClicks;
    }
    void controlBeginEdit(CControl* control) override { add("begin", control); }
    void controlEndEdit(CControl* control) override { add("end", control); }

    // The values reported through valueChanged, in order.
    std::vector<float> values() const
    {
        std::vector<float> reported;
        for (const Event& event : events)
            if (event.what == "value")
                reported.push_back(event.value);
        return reported;
    }
    // The kinds of the reports, in order, e.g. "begin value end".
    std::string sequence() const
    {
        std::string text;
        for (const Event& event : events)
            text += (text.empty() ? "" : " ") + event.what;
        return text;
    }

    std::vector<Event> events;
    int32_t takeModifierClicks = 0;

private:
    void add(const char* what, CControl* control)
    {
        events.push_back({what, control->getTag(), control->getValue()});
    }
};
