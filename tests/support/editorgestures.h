// EditorGestures: where a user's mouse meets each plug-in's editor in a test host's window,
// one control of each kind where the editor has one, and the parameter that control changes.
#pragma once

#include <cstdint>
#include <vector>

// A press at (x, y), a move to (x1, y1) and the release there: a click where the two are the
// same, a drag where they differ; or one wheel step up at (x, y).
struct Gesture
{
    int x, y, x1, y1;
    int32_t parameter;
};
constexpr Gesture kNoGesture{0, 0, 0, 0, -1};

// A press on a menu at (x, y), then entry (of entries) chosen from its list.
struct MenuChoice
{
    int x, y;
    int32_t parameter;
    int entry, entries;
};
constexpr MenuChoice kNoMenu{0, 0, -1, 0, 0};

// A parameter's normalised value, set before the gestures.
struct Setting
{
    int32_t parameter;
    float value;
};
constexpr Setting kNoSetting{-1, 0.f};

struct EditorGestures
{
    Gesture switchClick;
    Gesture knobDrag;
    Gesture knobWheel;
    MenuChoice menu;
    // A drag on a control that is no knob.
    Gesture otherDrag = kNoGesture;
    // A click on a push button, whose edit lasts from the press to the release.
    Gesture push = kNoGesture;
    // What makes a gesture edit more than its own parameter.
    Setting linking = kNoSetting;
};

// The gestures whose edit lasts from the press to the release.
inline std::vector<Gesture> heldGestures(const EditorGestures& gestures)
{
    std::vector<Gesture> held;
    for (const Gesture& gesture : {gestures.knobDrag, gestures.otherDrag, gestures.push})
        if (gesture.parameter >= 0)
            held.push_back(gesture);
    return held;
}

// Those and the switch's click, whose edit lasts as long as its press.
inline std::vector<Gesture> editingGestures(const EditorGestures& gestures)
{
    std::vector<Gesture> editing = heldGestures(gestures);
    if (gestures.switchClick.parameter >= 0)
        editing.push_back(gestures.switchClick);
    return editing;
}

// "Start", the loudness scale "LKFS ATSC A/85", and "Reset".
constexpr EditorGestures kOrvalisGestures{{56, 334, 56, 334, 1}, kNoGesture, kNoGesture,
                                          {107, 57, 0, 4, 12},   kNoGesture,
                                          {156, 334, 156, 334, 2}};
constexpr EditorGestures kTessalyGestures{{71, 359, 71, 359, 1}, kNoGesture, kNoGesture,
                                          {160, 327, 0, 4, 12},  kNoGesture,
                                          {191, 359, 191, 359, 2}};
// "Odd only", and the "Hum freq" knob.
constexpr EditorGestures kBrennowGestures{
    {287, 250, 287, 250, 4}, {144, 198, 144, 158, 1}, {144, 198, 144, 198, 1}, kNoMenu};
// The amount knob, the mode "Pump and breath", and a drag down the gain meter, which raises
// "Outgain".
constexpr EditorGestures kKalvettiGestures{kNoGesture, {224, 100, 224, 60, 0},
                                           {224, 100, 224, 100, 0}, {224, 174, 2, 3, 4},
                                           {371, 60, 371, 100, 1}};
// "Solo", and microphone 1's knob; with "Link" on, microphone 1's edits are microphone 2's too.
constexpr EditorGestures kDunmaraGestures{
    {292, 130, 292, 130, 2}, {309, 76, 309, 36, 0}, {309, 76, 309, 76, 0}, kNoMenu, kNoGesture,
    kNoGesture, {3, 1.f}};
// The right source, dragged to the right and widened.
constexpr EditorGestures kFerravelGestures{
    kNoGesture, {300, 127, 340, 127, 4}, {300, 127, 300, 127, 7}, kNoMenu};
// The test editor has a control of every kind.
constexpr EditorGestures kTestEditorGestures{
    {287, 250, 287, 250, 0}, {64, 200, 64, 160, 1}, {64, 200, 64, 200, 1}, {144, 224, 2, 2, 4}};
