// CParamDisplay, a control that shows its value as text, and CTextLabel, which shows a text.
#include "vstgui/paramdisplay.h"

#include "vstgui/bitmap.h"
#include "vstgui/drawcontext.h"

#include <cstdio>

// CControl gets no listener and the tag -1; subclasses set their own.
CParamDisplay::CParamDisplay(const CRect& size, CBitmap* background, int32_t style)
    : CControl(size, nullptr, -1, background), font(kNormalFont), style(style)
{
}

void CParamDisplay::setFont(CFontRef newFont)
{
    // Unlike the colour setters, this marks the view dirty on every call, even for the same font.
    font = newFont;
    setDirty();
}

void CParamDisplay::setFontColor(const CColor& color)
{
    // An equal colour changes nothing and leaves the view clean.
    if (color == fontColor)
        return;
    fontColor = color;
    setDirty();
}

void CParamDisplay::setBackColor(const CColor& color)
{
    if (color == backColor)
        return;
    backColor = color;
    setDirty();
}

void CParamDisplay::setFrameColor(const CColor& color)
{
    if (color == frameColor)
        return;
    frameColor = color;
    setDirty();
}

void CParamDisplay::draw(CDrawContext* context)
{
    char text[32];
    // Two decimals and at least two characters: 0.5 shows "0.50" and 3 shows "3.00".
    std::snprintf(text, sizeof(text), "%2.2f", value);
    drawBack(context);
    drawText(context, text);
    setDirty(false);
}

void CParamDisplay::drawBack(CDrawContext* context, CBitmap* newBack)
{
    // Backgrounds are drawn without antialiasing.
    context->setDrawMode(kAliasing);
    // A bitmap passed in, such as the menu's pressed background, wins over the view's own, and
    // either one covers the whole box and ends the drawing.
    CBitmap* back = newBack ? newBack : pBackground;
    if (back)
    {
        back->draw(context, size, CPoint(0, 0));
        return;
    }
    // Transparent and without a bitmap, nothing is drawn, so what lies beneath shows through.
    if (getTransparency())
        return;
    context->setFillColor(backColor);
    context->drawRect(size, kDrawFilled);
    // A 3D or no-frame style keeps the fill but skips the one-pixel frame.
    if (style & (k3DIn | k3DOut | kNoFrame))
        return;
    context->setLineWidth(1);
    context->setLineStyle(kLineSolid);
    context->setFrameColor(frameColor);
    context->drawRect(size, kDrawStroked);
}

void CParamDisplay::drawText(CDrawContext* context, const char* text)
{
    // Null or empty text, or kNoTextStyle, leaves only the background.
    if ((style & kNoTextStyle) || !text || !*text)
        return;
    // The context cuts text only at the current clip; a display keeps its text in its box.
    CRect oldClip;
    context->getClipRect(oldClip);
    CRect clip = size;
    clip.normalize();
    // The intersection never widens the caller's clip: a size of (10,10,110,30) inside a clip of
    // (0,0,50,50) draws within (10,10,50,30).
    clip.bound(oldClip);
    context->setClipRect(clip);
    context->setFont(font);
    context->setFontColor(fontColor);
    context->drawString(text, size, horiAlign, antialias);
    // Restored so that the views drawn later use the caller's clip.
    context->setClipRect(oldClip);
}

CTextLabel::CTextLabel(const CRect& size, const char* text, CBitmap* background, int32_t style)
    : CParamDisplay(size, background, style)
{
    if (text)
        this->text = text;
}

void CTextLabel::setText(const char* newText)
{
    // Setting the same text again skips the repaint.
    if (!newText || text == newText)
        return;
    text = newText;
    setDirty();
}

void CTextLabel::draw(CDrawContext* context)
{
    drawBack(context);
    drawText(context, text.c_str());
    setDirty(false);
}
