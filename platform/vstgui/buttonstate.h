// Mouse buttons and modifier keys of an event (CButtonState) and the results of mouse handlers.
#pragma once

#include <cstdint>

// Every value is a single bit, so one int32_t can hold buttons, modifiers and the double-click
// flag at once. No value uses bit 0, 8 or 9.
enum CMouseEventResult
{
    kMouseEventNotImplemented = 0,
    kMouseEventHandled,
    kMouseEventNotHandled,
    kMouseDownEventHandledButDontNeedMovedOrUpEvents
};

enum CButton
{
    kLButton = 1 << 1,
    kMButton = 1 << 2,
    kRButton = 1 << 3,
    kShift = 1 << 4,
    kControl = 1 << 5,
    kAlt = 1 << 6,
    kApple = 1 << 7,
    kDoubleClick = 1 << 10
};

enum CMouseWheelAxis
{
    kMouseWheelAxisX = 0,
    kMouseWheelAxisY
};

class CButtonState
{
public:
    // The constructor is implicit, so a plain int such as kLButton | kShift can be passed wherever
    // a CButtonState is expected.
    CButtonState(int32_t state = 0) : state(state) {}

    int32_t getButtonState() const { return state & (kLButton | kMButton | kRButton); }
    int32_t getModifierState() const { return state & (kShift | kControl | kAlt | kApple); }
    // True only when the left button is the one button held, and modifiers do not count: kLButton
    // | kShift gives true, kLButton | kRButton gives false.
    bool isLeftButton() const { return getButtonState() == kLButton; }
    bool isRightButton() const { return getButtonState() == kRButton; }
    int32_t operator&(int32_t mask) const { return state & mask; }
    // Compares the whole state, including the modifiers and the double-click bit.
    bool operator==(const CButtonState& other) const { return state == other.state; }
    bool operator!=(const CButtonState& other) const { return state != other.state; }
    int32_t operator()() const { return state; }

private:
    int32_t state;
};
