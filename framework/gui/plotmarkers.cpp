// CPlotAxes's markers, hover cross-hair and mouse and wheel handling.
#include "plotaxes.h"

#include "boundedtext.h"
#include "minmax.h"

#include <cmath>

namespace
{
// Pointer distances within which a drag snaps to the zero lines and to the diagonal.
constexpr CCoord kZeroSnapPixels = 6;
constexpr CCoord kDiagonalSnapPixels = 12;
// Reach of the cross-hair's shadows.
constexpr CCoord kShadowPixels = 20;

// Clamps a value to the unit range, so 1.3 gives 1 and -0.2 gives 0.
float limitUnit(float value)
{
    return minFloat(maxFloat(value, 0.f), 1.f);
}

// The larger of the horizontal and vertical distances: markers are hit within a square.
CCoord markerDistance(const CPoint& a, const CPoint& b)
{
    // With markers at (50, 50), a press at (58, 41) is 9 away and hits with the default radius of
    // 9. A press at (60, 50) is 10 away and misses.
    return maxDouble(std::fabs(a.x - b.x), std::fabs(a.y - b.y));
}

// Only the colour channels are halved and alpha stays as it is, so 200, 120, 40 becomes 100, 60,
// 20.
CColor halved(CColor color)
{
    color.red /= 2;
    color.green /= 2;
    color.blue /= 2;
    return color;
}
} // namespace

void CPlotAxes::addMarker(int32_t xTag, int32_t yTag, int32_t activeTag, int32_t sizeTag,
                          uint16_t flags)
{
    // Once eight markers exist, further calls change nothing, not even the selection.
    if (markerCount >= kMaxMarkers)
        return;
    // The new marker's index is the count before the increment.
    const int8_t index = markerCount++;
    markerXTag[index] = xTag;
    markerYTag[index] = yTag;
    markerActiveTag[index] = activeTag;
    markerSizeTag[index] = sizeTag;
    markerFlags[index] = flags;
    // Set here rather than through the tags, which an earlier marker may share.
    markerX[index] = 0.5f;
    markerY[index] = 0.5f;
    markerActive[index] = 1.f;
    markerSize[index] = 0.5f;
    // The cached pixel centre is what drawing and hit tests use, so it must follow every change of
    // markerX or markerY.
    markerPoint[index] = normalizedToPoint(markerX[index], markerY[index]);
    // The new selection is not reported to the selection tag's listener.
    selectedMarker = index;
    setMouseEnabled(true);
    setDirty();
}

void CPlotAxes::setMarkerTag(int32_t (&tags)[kMaxMarkers], int8_t index, int32_t tag)
{
    // Only the binding changes. Values, position and drawing stay as they are until the next
    // parameter arrives.
    if (isMarker(index))
        tags[index] = tag;
}

void CPlotAxes::setMarkerXTag(int8_t index, int32_t tag)
{
    setMarkerTag(markerXTag, index, tag);
}

void CPlotAxes::setMarkerYTag(int8_t index, int32_t tag)
{
    setMarkerTag(markerYTag, index, tag);
}

void CPlotAxes::setMarkerActiveTag(int8_t index, int32_t tag)
{
    setMarkerTag(markerActiveTag, index, tag);
}

void CPlotAxes::setMarkerSizeTag(int8_t index, int32_t tag)
{
    setMarkerTag(markerSizeTag, index, tag);
}

void CPlotAxes::setMarkerColor(int8_t index, const CColor& color)
{
    if (!isMarker(index))
        return;
    markerColor[index] = color;
    setDirty();
}

bool CPlotAxes::setMarkerParameter(int32_t tag, float value)
{
    // Negative tags stand for unbound values, never for a parameter.
    if (tag < 0)
        return false;
    // The selection tag is tested first, so while markers exist a marker tag equal to it is never
    // reached.
    if (markerCount > 0 && tag == selectionTag)
    {
        // Marker n - 1 for values around n / markerCount; a host value outside 0..1 still
        // selects a marker that exists, or none.
        const float position = markerCount * value + 0.5f;
        // With 4 markers, value 0.5 gives position 2.5 and number 2, so marker 1 is selected.
        // Value 0 gives 0.5 and number 0, so none is selected. Value 1 gives 4.5, clamped to 4, so
        // marker 3 is selected.
        int32_t number = 0;
        if (position >= markerCount)
            number = markerCount;
        else if (position >= 1.f)
            number = static_cast<int32_t>(position);
        selectedMarker = static_cast<int8_t>(number - 1);
        setDirty();
        return true;
    }
    // The lowest-numbered marker bound to the tag takes the value. Within a marker, x is tried
    // before y, then size, then active.
    for (int8_t i = 0; i < markerCount; i++)
    {
        if (tag == markerXTag[i] || tag == markerYTag[i])
        {
            (tag == markerXTag[i] ? markerX : markerY)[i] = value;
            markerPoint[i] = normalizedToPoint(markerX[i], markerY[i]);
        }
        else if (tag == markerSizeTag[i])
            markerSize[i] = value;
        else if (tag == markerActiveTag[i])
            markerActive[i] = value;
        else
            continue;
        // The marker is selected and redrawn even when the value equals the one already held.
        selectedMarker = i;
        setDirty();
        return true;
    }
    return false;
}

void CPlotAxes::setSelectedMarker(int8_t index)
{
    // Any negative index passes and is stored as given. Nothing is reported to the listener.
    if (index < markerCount && index != selectedMarker)
    {
        selectedMarker = index;
        setDirty();
    }
}

int8_t CPlotAxes::getSelectedMarker() const
{
    return selectedMarker;
}

float CPlotAxes::markerValue(const float (&values)[kMaxMarkers], int8_t index) const
{
    return isMarker(index) ? values[index] : 0.f;
}

float CPlotAxes::getMarkerX(int8_t index) const
{
    return markerValue(markerX, index);
}

float CPlotAxes::getMarkerY(int8_t index) const
{
    return markerValue(markerY, index);
}

float CPlotAxes::getMarkerActive(int8_t index) const
{
    return markerValue(markerActive, index);
}

float CPlotAxes::getMarkerSize(int8_t index) const
{
    return markerValue(markerSize, index);
}

CPoint CPlotAxes::getMarkerPoint(int8_t index) const
{
    return isMarker(index) ? markerPoint[index] : CPoint(0, 0);
}

void CPlotAxes::reportValue(int32_t reportTag, float reportedValue)
{
    // Without a listener nothing is stored: tag, value and edits stay untouched.
    if (!listener)
        return;
    // A host in touch mode records a drag only while its edit stays open, and puts the value
    // back when an edit ends: each step of a drag must not be an edit of its own.
    const bool ownEdit = !isDragTag(reportTag);
    // The first change of a drag tag opens the edits of both drag tags. They stay open until
    // endDrag, which is why this happens before tag is set: editTag overwrites tag.
    if (!ownEdit && !dragEditsOpen)
        openDragEdits();
    // The listener reads tag and value from the control inside valueChanged, so both must be set
    // before the call.
    tag = reportTag;
    value = reportedValue;
    if (ownEdit)
        beginEdit();
    listener->valueChanged(this);
    if (ownEdit)
        endEdit();
}

bool CPlotAxes::isDragTag(int32_t tagToFind) const
{
    // Negative tags never match, since -1 marks an empty slot in dragTags.
    return tagToFind >= 0 && (tagToFind == dragTags[0] || tagToFind == dragTags[1]);
}

void CPlotAxes::editTag(int32_t tagToEdit, bool begins)
{
    // beginEdit and endEdit act on the control's current tag, so it is switched first.
    tag = tagToEdit;
    if (begins)
        beginEdit();
    else
        endEdit();
}

void CPlotAxes::beginDrag(int32_t firstTag, int32_t secondTag)
{
    // Closing the previous drag first ends any edits it opened. Otherwise those tags' edits would
    // never end once their slots are overwritten.
    endDrag();
    dragTags[0] = firstTag;
    dragTags[1] = secondTag;
}

void CPlotAxes::openDragEdits()
{
    // Every non-negative drag tag gets its beginEdit, even one the drag has not changed yet. With
    // tags 5 and -1, only tag 5 is edited.
    dragEditsOpen = true;
    for (int32_t dragTag : dragTags)
        if (dragTag >= 0)
            editTag(dragTag, true);
}

void CPlotAxes::endDrag()
{
    // The slots are reset to -1 in every case, but endEdit is only sent when the edits actually
    // began. A click that changed nothing therefore ends silently.
    const bool wereOpen = dragEditsOpen;
    dragEditsOpen = false;
    for (int32_t& dragTag : dragTags)
    {
        const int32_t ending = dragTag;
        dragTag = -1;
        if (wereOpen && ending >= 0)
            editTag(ending, false);
    }
}

void CPlotAxes::followCursor(const CPoint& where)
{
    // An unchanged pointer position causes no redraw.
    if (!cursorEnabled || where == cursorPoint)
        return;
    mouseInside = true;
    cursorPoint = where;
    clampToPlot(cursorPoint);
    setDirty();
}

CMouseEventResult CPlotAxes::onMouseEntered(CPoint& where, const CButtonState& buttons)
{
    // Entering again while already inside does nothing. The cross-hair starts at the entry point,
    // clamped to the plot.
    if (!mouseInside && cursorEnabled)
    {
        mouseInside = true;
        cursorPoint = where;
        clampToPlot(cursorPoint);
        setDirty();
    }
    return CControl::onMouseEntered(where, buttons);
}

CMouseEventResult CPlotAxes::onMouseExited(CPoint& where, const CButtonState& buttons)
{
    if (mouseInside)
    {
        mouseInside = false;
        // The cross-hair point returns to the same (-1, -1) the control starts with.
        cursorPoint = CPoint(-1, -1);
        setDirty();
    }
    return CControl::onMouseExited(where, buttons);
}

CMouseEventResult CPlotAxes::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    // The earlier selection is kept so that the selection tag is reported only on a real change.
    const int8_t before = selectedMarker;
    followCursor(where);
    // The cross-hair has already moved, but without a listener or markers the selection and drag
    // state stay untouched.
    if (!listener || markerCount == 0)
        return kMouseEventNotHandled;
    mouseDownPoint = lastMousePoint = where;
    // A press that hits no marker clears the selection.
    selectedMarker = -1;
    // Where markers overlap, the lowest index wins because the loop stops at the first hit.
    for (int8_t i = 0; i < markerCount; i++)
    {
        if (markerDistance(where, markerPoint[i]) > markerRadius)
            continue;
        selectedMarker = i;
        // The cross-hair jumps to the centre of the hit marker.
        cursorPoint = markerPoint[i];
        // The left button switches the marker on, any other off.
        const float active = (buttons & kLButton) ? 1.f : 0.f;
        // Only a bound active tag whose value actually changes is reported.
        if (markerActiveTag[i] >= 0 && markerActive[i] != active)
        {
            markerActive[i] = active;
            reportValue(markerActiveTag[i], active);
            setDirty();
        }
        break;
    }
    if (selectedMarker != before && selectionTag >= 0)
    {
        // Encodes the selection so that setMarkerParameter decodes it back. With 3 markers, index
        // 2 is sent as 1.0, index 0 as 1/3, and no selection as 0.
        reportValue(selectionTag,
                    selectedMarker >= 0 ? float(selectedMarker + 1) / markerCount : 0.f);
        setDirty();
    }
    // A press away from all markers is not handled, so no drag starts.
    if (selectedMarker < 0)
        return kMouseEventNotHandled;
    // With neither left nor right button held, the marker is selected but no drag begins.
    if (buttons & (kLButton | kRButton))
        beginDrag(markerXTag[selectedMarker], markerYTag[selectedMarker]);
    return kMouseEventHandled;
}

CPoint CPlotAxes::snapPointer(CPoint pointer) const
{
    // Called only while a marker is selected, so the index is valid.
    const uint16_t flags = markerFlags[selectedMarker];
    const bool logarithmic = plotMode == kPlotModeLogX;
    if (flags & kMarkerSnapToZeroY)
    {
        // Snapping to the zero row applies in every mode; the two snaps on x are skipped in log
        // mode.
        const CCoord zeroRow = valueToPoint(xMin, 0).y;
        if (std::fabs(zeroRow - pointer.y) < kZeroSnapPixels)
            pointer.y = zeroRow;
    }
    if ((flags & kMarkerSnapToZeroX) && !logarithmic)
    {
        const CCoord zeroColumn = valueToPoint(0, yMin).x;
        if (std::fabs(zeroColumn - pointer.x) < kZeroSnapPixels)
            pointer.x = zeroColumn;
    }
    if ((flags & kMarkerSnapToDiagonal) && !logarithmic)
    {
        const float xValue = pointToXValue(pointer);
        const float yValue = pointToYValue(pointer);
        // aboveOrBelow is the diagonal point at the pointer's x, and beside is the one at its y.
        // The vertical distance is tested first, so it wins when both are within 12 pixels.
        const CPoint aboveOrBelow = valueToPoint(xValue, xValue);
        const CPoint beside = valueToPoint(yValue, yValue);
        if (std::fabs(aboveOrBelow.y - pointer.y) < kDiagonalSnapPixels)
            pointer = aboveOrBelow;
        else if (std::fabs(beside.x - pointer.x) < kDiagonalSnapPixels)
            pointer = beside;
    }
    return pointer;
}

CMouseEventResult CPlotAxes::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    followCursor(where);
    // Without a pressed left or right button, a selection or a listener, any drag under way is
    // ended here.
    if (!listener || !(buttons & (kLButton | kRButton)) || selectedMarker < 0)
    {
        // The frame sends no release after a move that is not handled.
        endDrag();
        return kMouseEventNotHandled;
    }
    const int8_t index = selectedMarker;
    // Snapping comes before the fine movement, so Shift scales the already snapped pointer.
    const CPoint pointer = snapPointer(where);
    CPoint target = pointer;
    // Shift moves the marker a fineFactor-th of the pointer's way from where Shift took hold.
    if (buttons & kShift)
    {
        // The anchor stays put while Shift is held. With fineFactor 10, anchor x 100 and pointer x
        // 150, the target x is 105.
        target.x = lastMousePoint.x + (pointer.x - lastMousePoint.x) / fineFactor;
        target.y = lastMousePoint.y + (pointer.y - lastMousePoint.y) / fineFactor;
    }
    else
        lastMousePoint = pointer;
    // Control keeps the marker's x and Alt keeps its y, locking the drag to one axis.
    if (buttons & kControl)
        target.x = markerPoint[index].x;
    if (buttons & kAlt)
        target.y = markerPoint[index].y;
    clampToPlot(target);
    if (cursorEnabled)
    {
        mouseInside = true;
        cursorPoint = target;
    }
    // Markers with both x and y unbound never move. A pointer equal to the last applied one is
    // skipped, so a press without movement changes nothing.
    if ((markerXTag[index] >= 0 || markerYTag[index] >= 0) && pointer != mouseDownPoint)
        dragMarker(index, pointer, target);
    doIdleStuff();
    return kMouseEventHandled;
}

void CPlotAxes::dragMarker(int8_t index, const CPoint& pointer, CPoint& target)
{
    // Unchanged values are neither stored nor reported, so they open no edit. An unbound value is
    // stored but not reported.
    const auto update = [this](float& field, int32_t fieldTag, float newValue) {
        if (field == newValue)
            return;
        field = newValue;
        if (fieldTag >= 0)
            reportValue(fieldTag, newValue);
    };
    // A diagonal marker follows only the target's x, and both of its values take the same
    // normalised position.
    if (markerFlags[index] & kMarkerOnDiagonal)
    {
        // Recording the applied pointer lets onMouseMoved skip it if it comes again.
        mouseDownPoint = pointer;
        const float onDiagonal = limitUnit(pointToNormalizedX(target));
        markerPoint[index] = normalizedToPoint(onDiagonal, onDiagonal);
        update(markerX[index], markerXTag[index], onDiagonal);
        update(markerY[index], markerYTag[index], onDiagonal);
        return;
    }
    // The centre follows the pointer; the values stop at the ends of the ranges.
    mouseDownPoint.x = pointer.x;
    markerPoint[index].x = target.x;
    update(markerX[index], markerXTag[index], limitUnit(pointToNormalizedX(target)));
    mouseDownPoint.y = pointer.y;
    markerPoint[index].y = target.y;
    update(markerY[index], markerYTag[index], limitUnit(pointToNormalizedY(target)));
}

CMouseEventResult CPlotAxes::onMouseUp(CPoint& where, const CButtonState&)
{
    followCursor(where);
    if (!listener || markerCount == 0)
        return kMouseEventNotHandled;
    // Both points return to (-1, -1), so the next drag starts from a fresh press.
    mouseDownPoint = lastMousePoint = CPoint(-1, -1);
    endDrag();
    return kMouseEventHandled;
}

bool CPlotAxes::onWheel(const CPoint&, const float& distance, const CButtonState& buttons)
{
    // Without a selection the wheel is left unhandled for others. With an unbound size it is
    // consumed but changes nothing.
    if (selectedMarker < 0 || !listener)
        return false;
    const int32_t sizeTag = markerSizeTag[selectedMarker];
    if (sizeTag < 0)
        return true;
    // With distance 1, a wheel increment of 0.1 and Shift held with fineFactor 10, the step is
    // 0.01.
    float step = distance * getWheelInc();
    if (buttons & kShift)
        step /= fineFactor;
    // The size itself changes when the owner passes the reported value back.
    value = markerSize[selectedMarker] + step;
    // bounceValue keeps the new value within the control's own bounds before it is reported.
    bounceValue();
    reportValue(sizeTag, value);
    return true;
}

void CPlotAxes::setMarkerPen(CDrawContext* context) const
{
    context->setDrawMode(kAntiAliasing);
    context->setLineWidth(2);
    context->setLineStyle(kLineSolid);
    context->setFont(kNormalFont);
}

CRect CPlotAxes::markerCircle(int8_t index, CCoord radius) const
{
    // A square of side twice the radius, centred on the cached marker position.
    const CPoint& centre = markerPoint[index];
    return CRect(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius);
}

void CPlotAxes::drawMarkerNumber(CDrawContext* context, int8_t index, const CRect& circle,
                                 const CColor& color) const
{
    if (!(markerFlags[index] & kMarkerNumbered))
        return;
    // Marker numbers run from 1 to 8 at most.
    char number[9];
    boundedFormat(number, 8, "%d", index + 1);
    context->setFontColor(color);
    // The number is drawn one pixel lower on a copy of the circle, leaving the circle itself
    // unchanged.
    context->drawString(number, CRect(circle).offset(0, 1), kCenterText, true);
}

void CPlotAxes::drawMarkers(CDrawContext* context)
{
    // With no markers, the pen is left untouched.
    if (markerCount == 0)
        return;
    setMarkerPen(context);
    for (int8_t i = 0; i < markerCount; i++)
        if (markerFlags[i] & kMarkerVisible)
            drawMarkerCircle(context, i);
}

void CPlotAxes::drawMarkerCircle(CDrawContext* context, int8_t index)
{
    const CRect circle = markerCircle(index, markerRadius);
    // A faint dark ellipse, 3 pixels wider and taller than the marker, is drawn first as its
    // shadow.
    context->setFillColor(CColor(0, 0, 0, 40));
    context->setFrameColor(CColor(0, 0, 0, 10));
    context->drawEllipse(CRect(circle.left, circle.top, circle.right + 3, circle.bottom + 3),
                         kDrawFilledAndStroked);
    // The selected marker in its full colour, the others darker; inactive ones hollow.
    const CColor color = index == selectedMarker ? markerColor[index] : halved(markerColor[index]);
    CColor numberColor = color;
    // Values above one half count as active.
    if (markerActive[index] > 0.5f)
    {
        context->setFillColor(color);
        context->setFrameColor(canvasColor);
        numberColor = canvasColor;
        // The number is drawn fully opaque in the canvas colour, even when the canvas itself is
        // transparent.
        numberColor.alpha = 255;
    }
    else
    {
        context->setFillColor(canvasColor);
        context->setFrameColor(color);
    }
    context->drawEllipse(circle, kDrawFilledAndStroked);
    drawMarkerNumber(context, index, circle, numberColor);
}

void CPlotAxes::drawCursorShadow(CDrawContext* context, const CRect& rect, const CPoint& end)
{
    // A strip 20 pixels deep along one cross-hair line. Its gradient runs from the cross-hair
    // point to end, fading from alpha 36 to none.
    CGraphicsPath* path = context->createRoundRectGraphicsPath(rect, 0);
    CGradient* gradient = path->createGradient(0, 1, CColor(0, 0, 0, 36), CColor(0, 0, 0, 0));
    context->fillLinearGradient(path, *gradient, cursorPoint, end);
    // Both the gradient and the path are released after use.
    gradient->forget();
    path->forget();
}

void CPlotAxes::drawCursor(CDrawContext* context)
{
    const CCoord x = cursorPoint.x;
    const CCoord y = cursorPoint.y;
    drawCursorShadow(context, CRect(size.left, y, size.right, y + kShadowPixels),
                     CPoint(x, y + kShadowPixels));
    drawCursorShadow(context, CRect(x, size.top, x + kShadowPixels, size.bottom),
                     CPoint(x + kShadowPixels, y));
    context->setFontColor(dataColor);
    context->setFrameColor(axisColor);
    // The cross-hair lines are one pixel wide, aliased and dashed.
    context->setDrawMode(kAliasing);
    context->setLineWidth(1);
    context->setLineStyle(kLineOnOffDash);
    context->moveTo(CPoint(size.left, y));
    context->lineTo(CPoint(size.right, y));
    context->moveTo(CPoint(x, size.bottom));
    context->lineTo(CPoint(x, size.top));
    // The labels show the values under the cross-hair plus the label offsets, x with one decimal
    // and y with a sign.
    drawXLabel(context, pointToXValue(cursorPoint) + xLabelOffset, "%2.1f");
    drawYLabel(context, pointToYValue(cursorPoint) + yLabelOffset, "%+2.1f");
}
