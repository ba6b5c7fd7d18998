// InputProbe: a view that keeps the presses, the wheel steps, the pointer's leaving and the
// keys it is given, and takes every key but those it is told to refuse.
#pragma once

#include "vstgui/view.h"

#include <algorithm>
#include <vector>

class InputProbe : public CView
{
public:
    using CView::CView;

    CMouseEventResult onMouseDown(CPoint&, const CButtonState& buttons) override
    {
        presses.push_back(buttons());
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    CMouseEventResult onMouseExited(CPoint&, const CButtonState& buttons) override
    {
        exits.push_back(buttons());
        return kMouseEventHandled;
    }
    bool onWheel(const CPoint&, const float& distance, const CButtonState&) override
    {
        wheel.push_back(distance);
        return true;
    }
    using CView::onWheel;
    int32_t onKeyDown(VstKeyCode& key) override
    {
        keys.push_back(key.virt);
        modifiers.push_back(key.modifier);
        return std::count(refused.begin(), refused.end(), key.virt) ? -1 : 1;
    }

    std::vector<int32_t> presses;
    std::vector<int32_t> exits;
    std::vector<float> wheel;
    std::vector<int> keys;
    std::vector<int> modifiers;
    std::vector<int> refused;
};
