// CPlotAxes: the plot frame with linear, polar or logarithmic axes, grid, tick labels,
// frame, hover cross-hair and up to eight draggable markers bound to parameters.
#pragma once

#include "vstgui/control.h"
#include "vstgui/drawcontext.h"

#include <cstdint>

enum
{
    kPlotModeLinear = 0,
    kPlotModePolar = 1,
    kPlotModeLogX = 2
};

enum : uint16_t
{
    kMarkerVisible = 0x01,
    kMarkerNumbered = 0x02,
    // A drag moves the marker along the diagonal: x and y both take the pointer's x.
    kMarkerOnDiagonal = 0x04,
    kMarkerSnapToZeroY = 0x08,
    kMarkerSnapToZeroX = 0x10,
    kMarkerSnapToDiagonal = 0x20
};

class CPlotAxes : public CControl
{
public:
    static constexpr int8_t kMaxMarkers = 8;

    // A negative selectionTag does not report which marker is selected. The new frame is
    // transparent and takes no mouse events until a marker is added.
    CPlotAxes(const CRect& size, CControlListener* listener, int32_t selectionTag,
              CBitmap* background);
    CPlotAxes(const CPlotAxes& other) = default;

    CLASS_METHODS(CPlotAxes, CControl)

    // Background, the subclass's data, grid and labels, cross-hair, markers.
    void draw(CDrawContext* context) override;
    // A press on a marker with the left or right button begins the drag's edits of its x and
    // y tags; the release ends them.
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, const float& distance,
                 const CButtonState& buttons) override;
    using CView::onWheel;

    // Setters redraw only when the stored value changes.
    virtual void setAxisColor(const CColor& color);
    virtual void setDataColor(const CColor& color);
    virtual void setDataFillColor(const CColor& color);
    virtual void setCanvasColor(const CColor& color);
    virtual void setGridColor(const CColor& color);
    // The bounds in either order.
    virtual void setXRange(float a, float b);
    // 0 or less: no x grid. In log mode the ratio between neighbouring lines.
    virtual void setXGridStep(float step);
    // Added to x values for labels and the grid's phase.
    virtual void setXLabelOffset(float offset);
    // The x value, in label units, that a grid line passes through.
    virtual void setXGridOrigin(float origin);
    virtual void setXLabelsVisible(bool visible);
    virtual void setYRange(float a, float b);
    virtual void setYGridStep(float step);
    virtual void setYLabelOffset(float offset);
    virtual void setYGridOrigin(float origin);
    virtual void setYLabels(bool visible, bool onRight);
    virtual void setPlotMode(int32_t mode);
    virtual void setFrameVisible(bool visible);

    // A new marker at the centre, active, half size and selected; a ninth is ignored.
    // Negative tags leave a value unbound. Adding a marker enables the mouse.
    virtual void addMarker(int32_t xTag, int32_t yTag, int32_t activeTag, int32_t sizeTag,
                           uint16_t flags);
    virtual void setMarkerXTag(int8_t index, int32_t tag);
    virtual void setMarkerYTag(int8_t index, int32_t tag);
    virtual void setMarkerActiveTag(int8_t index, int32_t tag);
    virtual void setMarkerSizeTag(int8_t index, int32_t tag);
    virtual void setMarkerColor(int8_t index, const CColor& color);
    // Applies a parameter's normalised value to the marker bound to tag (and selects it),
    // or the selection when tag is the selection tag. False when nothing holds the tag.
    virtual bool setMarkerParameter(int32_t tag, float value);
    // A negative index clears the selection.
    virtual void setSelectedMarker(int8_t index);
    // Divisor of Shift drags and Shift wheel steps.
    virtual void setFineFactor(float factor);
    // Drawing radius and hit distance in pixels.
    virtual void setMarkerRadius(int8_t pixels);
    virtual void setCursorEnabled(bool enabled);
    // Grid lines and labels near the cross-hair fade.
    virtual void setGridHighlight(bool highlight);
    virtual int8_t getSelectedMarker() const;
    // Indices outside the markers in use give 0.
    virtual float getMarkerX(int8_t index) const;
    virtual float getMarkerY(int8_t index) const;
    virtual float getMarkerActive(int8_t index) const;
    virtual float getMarkerSize(int8_t index) const;
    virtual CPoint getMarkerPoint(int8_t index) const;

    virtual void drawLinearGrid(CDrawContext* context);
    virtual void drawPolarGrid(CDrawContext* context);
    virtual void drawLogGrid(CDrawContext* context);
    // A subclass's content, under the grid.
    virtual void drawData(CDrawContext*) {}
    virtual void drawMarkers(CDrawContext* context);
    virtual void drawCursor(CDrawContext* context);
    // A label at the bottom edge beside the line of value (label units); null format:
    // whole numbers, thousands with a k.
    virtual void drawXLabel(CDrawContext* context, float value, const char* format);
    // A signed label at the left (or right) edge beside the line of value.
    virtual void drawYLabel(CDrawContext* context, float value, const char* format);

    // At most one pixel outside the view for values outside the ranges.
    virtual CPoint valueToPoint(float x, float y) const;
    // Pixel distances are rounded to whole pixels before they are scaled.
    virtual float pointToXValue(const CPoint& point) const;
    virtual float pointToYValue(const CPoint& point) const;
    // Limits the point, in place, to one pixel around the view.
    virtual void clampToPlot(CPoint& point) const;
    // The markers' coordinates: 0 at the minimum and 1 at the maximum of a range.
    virtual CPoint normalizedToPoint(float nx, float ny) const;
    virtual float pointToNormalizedX(CPoint& point) const;
    virtual float pointToNormalizedY(CPoint& point) const;

protected:
    // The alpha of a line or label distance pixels from the cross-hair: 0 under it, full
    // from 36 pixels on.
    uint8_t fadeAlpha(CCoord distance, uint8_t alpha) const;
    // Writes tag and value into the control and reports them to the listener: within the
    // drag's edit when the drag holds the tag, otherwise between a beginEdit and an endEdit
    // of its own.
    void reportValue(int32_t reportTag, float reportedValue);
    // A drag, from the press to the release, is one edit for the host of each of the (up to
    // two) tags it changes; negative tags take no part. The edits begin with the drag's first
    // change, so that a click which changes nothing of them is no edit a host in latch mode
    // would record. A drag begun ends the one before.
    void beginDrag(int32_t firstTag, int32_t secondTag);
    // Ends the drag, and its edits if they began.
    void endDrag();
    // The reciprocals of the view's size that the pixel mapping uses.
    void updatePixelScale();
    // The canvas colour unless transparent, then the background picture.
    void drawBackground(CDrawContext* context);
    // The drawing mode, line and font that markers are drawn with.
    void setMarkerPen(CDrawContext* context) const;
    // The square that the circle of radius pixels around a marker's centre fills.
    CRect markerCircle(int8_t index, CCoord radius) const;
    // The marker's number (index + 1) centred in its circle, when the marker is numbered.
    void drawMarkerNumber(CDrawContext* context, int8_t index, const CRect& circle,
                          const CColor& color) const;
    // Clamps the point in place and gives its value's position in a range, 0 at min and 1
    // a span above it.
    float normalizeX(CPoint& point, float min, float inverseSpan) const;
    float normalizeY(CPoint& point, float min, float inverseSpan) const;

    float xMin = 0.f;
    float xMax = 1.f;
    float xGridOrigin = 0.f;
    float xGridStep = 10.f;
    float xLabelOffset = 0.f;
    bool xLabelsVisible = true;
    bool yLabelsVisible = true;
    float yMin = 0.f;
    float yMax = 1.f;
    float yGridOrigin = 0.f;
    float yGridStep = 10.f;
    float yLabelOffset = 0.f;
    bool yLabelsOnRight = false;
    float xScale = 1.f;
    float yScale = 1.f;
    float invXMin = 1.f;
    float logXSpan = 1.f;
    float invLogXSpan = 1.f;
    float invWidth = 1.f;
    float invHeight = 1.f;
    CColor axisColor;
    CColor dataColor;
    CColor dataFillColor;
    CColor canvasColor;
    CColor gridColor;
    int32_t plotMode = kPlotModeLinear;
    bool frameVisible = true;
    int8_t markerRadius = 9;
    int8_t markerCount = 0;
    int8_t selectedMarker = -1;
    CPoint markerPoint[kMaxMarkers];
    int32_t markerXTag[kMaxMarkers] = {};
    int32_t markerYTag[kMaxMarkers] = {};
    int32_t markerActiveTag[kMaxMarkers] = {};
    int32_t markerSizeTag[kMaxMarkers] = {};
    float markerX[kMaxMarkers] = {};
    float markerY[kMaxMarkers] = {};
    float markerActive[kMaxMarkers] = {};
    float markerSize[kMaxMarkers] = {};
    CColor markerColor[kMaxMarkers];
    uint16_t markerFlags[kMaxMarkers] = {};
    // The tags of the drag under way, -1 when none, and whether their edits began.
    int32_t dragTags[2] = {-1, -1};
    bool dragEditsOpen = false;
    CPoint lastMousePoint = CPoint(-1, -1);
    CPoint mouseDownPoint = CPoint(-1, -1);
    CPoint cursorPoint = CPoint(-1, -1);
    int32_t selectionTag;
    float fineFactor = 10.f;
    bool cursorEnabled = false;
    bool mouseInside = false;
    bool gridHighlight = false;

private:
    // The grid's frame colour and font colour, faded by the distance from the cross-hair.
    void setGridColors(CDrawContext* context, CCoord cursorDistance);
    // From firstValue on, each the previous plus step (times step when logarithmic).
    void drawVerticalGridLines(CDrawContext* context, float firstValue, float step,
                               bool logarithmic);
    void drawHorizontalGridLines(CDrawContext* context);
    void drawFrameRect(CDrawContext* context);
    // The cross-hair follows the pointer when enabled.
    void followCursor(const CPoint& where);
    // The pointer moved by the selected marker's snapping flags.
    CPoint snapPointer(CPoint pointer) const;
    // Moves the selected marker to the pointer and reports its new values.
    void dragMarker(int8_t index, const CPoint& pointer, CPoint& target);
    void drawMarkerCircle(CDrawContext* context, int8_t index);
    void drawCursorShadow(CDrawContext* context, const CRect& rect, const CPoint& end);
    bool isMarker(int8_t index) const { return index >= 0 && index < markerCount; }
    bool isDragTag(int32_t tagToFind) const;
    void openDragEdits();
    // Tells the listener and the host, through the frame, that an edit of tagToEdit begins
    // or ends.
    void editTag(int32_t tagToEdit, bool begins);
    float markerValue(const float (&values)[kMaxMarkers], int8_t index) const;
    void setMarkerTag(int32_t (&tags)[kMaxMarkers], int8_t index, int32_t tag);
};

// The first grid value of an axis at or below its minimum (in label units), kept within a
// step of the range.
float gridStart(float min, float max, float offset, float origin, float step);

// Calls draw(v) for v = first, next(first), ... while v stays within limit (below it, or at
// it when inclusive). Stops as soon as a step no longer advances the value, and after
// kMaxGridLines values, so that a step too small for the value's precision ends the grid.
constexpr int kMaxGridLines = 1000;
template <typename Next, typename Draw>
void walkGrid(float first, float limit, bool inclusive, Next next, Draw draw)
{
    float value = first;
    for (int line = 0; line < kMaxGridLines && (inclusive ? value <= limit : value < limit);
         ++line)
    {
        draw(value);
        const float following = next(value);
        if (!(following > value))
            return;
        value = following;
    }
}
